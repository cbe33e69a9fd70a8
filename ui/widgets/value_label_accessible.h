// What screen readers are told about a value label.
#pragma once

#include <QAccessibleWidget>

class ValueLabel;

// The label is heard as its name and the caption it shows ("w11 0,123"),
// read when asked, so a client that asks always hears the newest number: in a
// screen reader's review of the window as in a reading of the object. It can
// be focused from a screen reader, which then hears its changes.
class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(ValueLabel* label);

    // The factory for QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
};
