// The accessible interface of the value labels.
#include "ui/widgets/value_label_accessible.h"

#include "ui/widgets/value_label.h"

// Adds to QAccessibleWidget's answers the label's current caption, a focusable state and a focus
// action, keeping nothing of its own between queries.
ValueLabelAccessible::ValueLabelAccessible(ValueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
{
}

QAccessibleInterface* ValueLabelAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("ValueLabel"))
        return nullptr;
    return new ValueLabelAccessible(static_cast<ValueLabel*>(object));
}

QString ValueLabelAccessible::text(QAccessible::Text t) const
{
    // caption() formats a pending value on the spot, so the name can be ahead of the text on
    // screen until the next display frame.
    if (t == QAccessible::Name)
        return widget()->accessibleName() + QLatin1Char(' ') + static_cast<const ValueLabel*>(widget())->caption();
    return QAccessibleWidget::text(t);
}

QAccessible::State ValueLabelAccessible::state() const
{
    // Out of the tab order, but a screen reader may move the focus here.
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    return state;
}

QStringList ValueLabelAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // The base class may list the action already; it must not appear twice.
    if (!names.contains(setFocusAction()))
        names << setFocusAction();
    return names;
}
