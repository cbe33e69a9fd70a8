// The toggle buttons of the trainers' panels.
#include "ui/widgets/toggle_button.h"

ToggleButton::ToggleButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
}
