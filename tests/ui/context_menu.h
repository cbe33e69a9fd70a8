// Opens a widget's context menu as a right click does and picks an entry by keys.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// What the entry looked like when the menu opened.
struct MenuEntry {
    bool found = false;
    bool enabled = false;
    bool checked = false;
};

// Right-clicks `widget` at `at` (its centre when not given), then moves down
// the menu to the entry named `text` and presses Return, or Escape when the
// entry is missing or disabled, as a user would.
inline MenuEntry PickFromContextMenu(QWidget* widget, const QString& text, QPoint at = {-1, -1})
{
    MenuEntry entry;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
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
    });
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
    if (!opened)
        ADD_FAILURE() << "no context menu opened";
    // The window is active again once the menu has closed, as for a user.
    widget->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(widget->window()))
        ADD_FAILURE() << "the window did not come back";
    return entry;
}
