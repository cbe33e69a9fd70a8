// Context menus that open without an event loop of their own, and the keys that open them.
#include "ui/widgets/popup_menu.h"

#include "ui/widgets/announcer.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStringList>
#include <QWidget>

QString MenuEntryText(const QAction& action)
{
    QString item = action.text();
    item.remove(QLatin1Char('&'));
    if (action.menu())
        item += QStringLiteral(", submenú");
    else if (action.isCheckable())
        item += action.isChecked() ? QStringLiteral(", marcada") : QStringLiteral(", no marcada");
    return item;
}

QString MenuSentence(const QMenu& menu)
{
    QStringList items;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator() && action->isVisible() && action->isEnabled())
            items << MenuEntryText(*action);
    if (items.isEmpty())
        return QStringLiteral("Menú sin entradas disponibles");
    return QStringLiteral("Menú: ") + items.join(QStringLiteral("; "));
}

namespace {

// Orca 43 reads a Qt menu entry the arrows reach by its text alone: an entry
// that opens a submenu, or one that can be ticked, is told again with what it
// is ("Umbral, submenú", "0,05, no marcada"), in submenus too. The
// connections end with `top`, the menu opened.
void TellEntries(QMenu* menu, QMenu* top, Announcer* announcer)
{
    QObject::connect(menu, &QMenu::hovered, top, [announcer](QAction* action) {
        if (action->menu() || action->isCheckable())
            announcer->announce(MenuEntryText(*action));
    });
    for (QAction* action : menu->actions())
        if (QMenu* submenu = action->menu())
            TellEntries(submenu, top, announcer);
}

}  // namespace

void PopUpMenu(QMenu* menu, QPoint globalPos)
{
    // A menu hides before the entry picked is triggered; deleting it later
    // leaves it whole while that entry's command runs.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(globalPos);
    // Orca 43 says nothing as a Qt menu opens, only each entry the arrows
    // reach: the opening is told with the entries it offers.
    if (Announcer* announcer = Announcer::of(menu->parentWidget())) {
        announcer->announce(MenuSentence(*menu));
        TellEntries(menu, menu, announcer);
    }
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
