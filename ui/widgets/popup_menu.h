// Context menus that open without an event loop of their own.
#pragma once

#include <QPoint>

class QMenu;
class QWidget;

// Shows `menu` at `globalPos` and returns at once: QMenu::exec() runs a loop of
// its own, which the browser edition's Qt never returns from. The menu is
// deleted once it has hidden, after the entry picked has run; its parent's
// end takes it too, open or not.
void PopUpMenu(QMenu* menu, QPoint globalPos);

// Gives `widget` a context menu of the actions it holds, made afresh each time
// it opens, as Qt::ActionsContextMenu does, but opened by PopUpMenu.
void OfferActionsMenu(QWidget* widget);
