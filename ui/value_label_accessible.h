// What screen readers are told about a value label.
#pragma once

#include <QAccessibleWidget>

class ValueLabel;

// The label keeps its name ("w11"); its description is the caption it shows,
// read when asked, so a client that asks always hears the newest number. It can
// be focused from a screen reader, which then hears each new caption.
class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(ValueLabel* label);

    // The factory for QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
};
