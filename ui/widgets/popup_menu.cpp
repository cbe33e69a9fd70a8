// Context menus that open without an event loop of their own.
#include "ui/widgets/popup_menu.h"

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
