// Context menus that open without an event loop of their own, and the keys that open them.
#include "ui/widgets/popup_menu.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

void PopUpMenu(QMenu* menu, QPoint globalPos)
{
    // A menu hides before the entry picked is triggered; deleting it later
    // leaves it whole while that entry's command runs.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(globalPos);
}

void OfferActionsMenu(QWidget* widget)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [widget](QPoint pos) {
        if (widget->actions().isEmpty())
            return;
        auto* menu = new QMenu(widget);
        menu->addActions(widget->actions());
        PopUpMenu(menu, widget->mapToGlobal(pos));
    });
}

bool IsContextMenuKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return event.key() == Qt::Key_Menu || (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

void SendKeyboardContextMenu(QWidget* widget, Qt::KeyboardModifiers modifiers)
{
    const QPoint pos = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, pos, widget->mapToGlobal(pos), modifiers);
    QCoreApplication::sendEvent(widget, &event);
}
