// A push button that stays down until clicked again: the two "Entrenar" buttons.
#pragma once

#include <QPushButton>

// Like the speed buttons it stands for, it takes no keyboard focus. Being a
// class of its own lets screen readers be given a toggle button's interface.
class ToggleButton : public QPushButton {
    Q_OBJECT
public:
    ToggleButton(const QString& text, QWidget* parent);
};
