// The accessible interface of the toggle buttons.
#include "ui/widgets/toggle_button_accessible.h"

#include "ui/widgets/toggle_button.h"

#include <QShortcut>

// Answers each accessibility query from the live button, reached through button(), so the name,
// checked state and shortcut are those of the moment. The toggle action's name ties the last
// methods together: the action is listed, performed and given its key binding under the same
// string, and other actions are left to QAccessibleWidget.
ToggleButtonAccessible::ToggleButtonAccessible(ToggleButton* button) : QAccessibleWidget(button, QAccessible::CheckBox)
{
}

QAccessibleInterface* ToggleButtonAccessible::create(const QString& className, QObject* object)
{
    // This match is what makes the cast below valid; null leaves the object to other factories.
    if (className != QLatin1String("ToggleButton"))
        return nullptr;
    return new ToggleButtonAccessible(static_cast<ToggleButton*>(object));
}

ToggleButton* ToggleButtonAccessible::button() const
{
    return static_cast<ToggleButton*>(widget());
}

QString ToggleButtonAccessible::shortcut() const
{
    // Only a direct child counts. Without one the result is an empty string, which
    // keyBindingsForAction() turns into an empty list.
    const auto* owned = button()->findChild<QShortcut*>(QString(), Qt::FindDirectChildrenOnly);
    // As the tooltips write it ("Ctrl+E"), whatever language Qt's own texts are in.
    return owned ? owned->key().toString(QKeySequence::PortableText) : QString();
}

QString ToggleButtonAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return button()->accessibleName().isEmpty() ? button()->text() : button()->accessibleName();
    case QAccessible::Accelerator:
        return shortcut();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State ToggleButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    // Follows isChecked(), not isDown(): holding the mouse on an unchecked button does not yet
    // report it pressed.
    state.pressed = button()->isChecked();
    return state;
}

QStringList ToggleButtonAccessible::actionNames() const
{
    QStringList names;
    if (button()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void ToggleButtonAccessible::doAction(const QString& actionName)
{
    // A click, not QAbstractButton::toggle(): the handlers follow clicks.
    if (actionName == toggleAction() && button()->isEnabled())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList ToggleButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName != toggleAction() || shortcut().isEmpty())
        return {};
    return {shortcut()};
}
