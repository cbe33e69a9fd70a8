// What screen readers are told about a toggle button.
#pragma once

#include <QAccessibleWidget>

class ToggleButton;

// A button with a pressed state that follows the toggle, and the keyboard
// shortcut of the QShortcut the button owns. Qt's own interface would call it
// a check box and know no shortcut.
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
