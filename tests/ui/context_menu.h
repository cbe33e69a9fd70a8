// Opens a widget's context menu as a right click or a key does and picks an entry by keys.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// What the entry looked like when the menu opened.
struct MenuEntry {
    bool found = false;
    bool enabled = false;
    bool checked = false;
};

// The entry of `menu` whose text is `text`; none if it has no such entry.
inline QAction* MenuEntryNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Clicks the entry `text` of the open `menu`, or of its submenu `submenu`,
// which a click on it opens first, as a user does with the mouse. Returns
// whether an enabled entry was clicked.
inline bool ClickMenuEntry(QMenu* menu, const QString& text, const QString& submenu = {})
{
    if (!submenu.isEmpty()) {
        QAction* opener = MenuEntryNamed(menu, submenu);
        if (!opener)
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(opener).center());
        if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() != menu; }))
            return false;
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
    }
    QAction* action = MenuEntryNamed(menu, text);
    if (!action || !action->isEnabled())
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return true;
}

// Sends `widget` the context menu event of a right click at `at`, its centre when not given.
inline void RightClick(QWidget* widget, QPoint at = {-1, -1})
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
}

// Runs `open`, which opens a context menu, and hands the menu to `use` from
// the event loop once it is up, as the user's next keys and clicks come; then
// lets the loop run until the menu has closed. Returns whether a menu opened.
// Whether the menu returns to `open` at once or holds it up in a loop of its
// own, `use` sees it open.
inline bool WithContextMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& use)
{
    bool handled = false, opened = false;
    QObject context;  // takes the timer along if the menu never lets it run
    QTimer::singleShot(0, &context, [&] {
        handled = true;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        use(menu);
    });
    open();
    if (!QTest::qWaitFor([&] { return handled; }))
        ADD_FAILURE() << "the event loop did not get to the menu";
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
        ADD_FAILURE() << "the menu stayed open";
    return opened;
}

// Runs `open`, which should open a context menu and return while it is open,
// and gives that menu; none if no menu is open when `open` returns. A menu that
// holds `open` up in an event loop of its own is closed from there: it is a
// failure, and gives none.
inline QMenu* OpenWithoutWaiting(const std::function<void()>& open)
{
    bool returned = false, heldUp = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        if (returned)
            return;
        heldUp = true;
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    open();
    returned = true;
    if (heldUp) {
        ADD_FAILURE() << "the menu held up the event that opened it until it closed";
        return nullptr;
    }
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Right-clicks `widget` at `at` (its centre when not given), then moves down
// the menu to the entry named `text` and presses Return, or Escape when the
// entry is missing or disabled, as a user would.
inline MenuEntry PickFromContextMenu(QWidget* widget, const QString& text, QPoint at = {-1, -1})
{
    MenuEntry entry;
    const auto pick = [&](QMenu* menu) {
        QAction* wanted = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == text)
                wanted = action;
        entry = {wanted != nullptr, wanted && wanted->isEnabled(), wanted && wanted->isChecked()};
        if (!entry.enabled) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        for (qsizetype i = 0; i <= menu->actions().size() && menu->activeAction() != wanted; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, menu->activeAction() == wanted ? Qt::Key_Return : Qt::Key_Escape);
    };
    const bool opened = WithContextMenu([&] { RightClick(widget, at); }, pick);
    if (!opened)
        ADD_FAILURE() << "no context menu opened";
    // The window is active again once the menu has closed, as for a user.
    widget->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(widget->window()))
        ADD_FAILURE() << "the window did not come back";
    return entry;
}
