// What screen readers are told about a widget that composes one of its texts.
#pragma once

#include <QAccessibleWidget>
#include <QLatin1String>
#include <QString>

// The widget is heard by a text it composes when a reader asks for it (the
// neuron's outputs as its name, what the chart shows as its description): a
// reader that asks hears the newest numbers, and nothing is sent to it while
// they change. Compose is the widget's member that writes the text.
template <class Widget, QAccessible::Text Composed, QString (Widget::*Compose)() const>
class ComposedTextAccessible : public QAccessibleWidget {
public:
    explicit ComposedTextAccessible(Widget* widget) : QAccessibleWidget(widget) {}

    // The factory for QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object)
    {
        if (className != QLatin1String(Widget::staticMetaObject.className()))
            return nullptr;
        return new ComposedTextAccessible(static_cast<Widget*>(object));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == Composed)
            return (static_cast<const Widget*>(widget())->*Compose)();
        return QAccessibleWidget::text(t);
    }
};
