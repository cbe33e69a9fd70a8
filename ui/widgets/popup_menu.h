// Context menus that open without an event loop of their own, and the keys that open them.
#pragma once

#include <QPoint>

class QAction;
class QKeyEvent;
class QString;
class QMenu;
class QWidget;

// Shows `menu` at `globalPos` and returns at once: QMenu::exec() runs a loop of
// its own, which the browser edition's Qt never returns from. The menu is
// deleted once it has hidden, after the entry picked has run; its parent's
// end takes it too, open or not.
void PopUpMenu(QMenu* menu, QPoint globalPos);

// An entry as a screen reader is told it: its text, then ", submenú",
// ", marcada" or ", no marcada" where they apply.
QString MenuEntryText(const QAction& action);

// What a screen reader is told as `menu` opens: its available entries, with
// "submenú" and "marcada" / "no marcada" where they apply.
QString MenuSentence(const QMenu& menu);

// Gives `widget` a context menu of the actions it holds, made afresh each time
// it opens, as Qt::ActionsContextMenu does, but opened by PopUpMenu.
void OfferActionsMenu(QWidget* widget);

// Whether `event` is a key that opens the focused control's context menu:
// the Menu key, or Shift+F10.
bool IsContextMenuKey(const QKeyEvent& event);

// Sends `widget` the context menu event a key makes, at the point where Qt
// puts one: the centre of the widget's input cursor rectangle, which is the
// centre of the widget unless it has a text cursor.
void SendKeyboardContextMenu(QWidget* widget, Qt::KeyboardModifiers modifiers);
