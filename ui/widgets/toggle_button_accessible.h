// What screen readers are told about a toggle button.
#pragma once

#include <QAccessibleWidget>

class ToggleButton;

// A check box whose checked and pressed states follow the toggle, with the
// keyboard shortcut of the QShortcut the button owns, which Qt's own interface
// does not know. A check box, because Qt has no toggle button role and a screen
// reader speaks a push button's state neither on focus nor when it changes.
class ToggleButtonAccessible : public QAccessibleWidget {
public:
    explicit ToggleButtonAccessible(ToggleButton* button);

    // The factory for QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    ToggleButton* button() const;
    QString shortcut() const;
};
