// A push button that stays down until clicked again: the two "Entrenar" buttons.
#pragma once

#include <QPushButton>

// Like the speed buttons it stands for, a click does not take the keyboard
// focus; Tab reaches it after every other control, so that a keyboard or
// screen reader user can find it and hear its state. Being a class of its own
// lets screen readers be given a toggle button's interface.
//
// Down, it is drawn as a speed button that stays down: sunken into the panel,
// its face darker and shaded along its top and left edges, its text moved
// down and right by a pixel. The style's own checked button is only a shade
// darker than a released one, too little to tell a running trainer at a
// glance. Up, the style draws it as every other button.
class ToggleButton : public QPushButton {
    Q_OBJECT
public:
    ToggleButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
