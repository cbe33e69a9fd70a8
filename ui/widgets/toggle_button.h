// A push button that stays down until clicked again: the two "Entrenar" buttons.
#pragma once

#include <QPushButton>

// Like the speed buttons it stands for, a click does not take the keyboard
// focus; Tab reaches it after every other control, so that a keyboard or
// screen reader user can find it and hear its state. Being a class of its own
// lets screen readers be given a toggle button's interface.
class ToggleButton : public QPushButton {
    Q_OBJECT
public:
    ToggleButton(const QString& text, QWidget* parent);
};
