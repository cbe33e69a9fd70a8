// The toggle buttons of the trainers' panels.
#include "ui/widgets/toggle_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

ToggleButton::ToggleButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
}

void ToggleButton::paintEvent(QPaintEvent* event)
{
    if (!isChecked()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    // All in device-independent pixels, so the bevel keeps its look at every scale.
    const QColor face = option.palette.color(QPalette::Button);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(face.darker(190), 1));
    painter.setBrush(face.darker(128));
    painter.drawRoundedRect(outer, 2, 2);
    // The shadow the panel casts into the hollow: along the top two pixels
    // deep, along the left one; a light line along the bottom and the right.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face.darker(175));
    painter.drawRect(inner.left(), inner.top(), inner.width(), 1);
    painter.drawRect(inner.left(), inner.top(), 1, inner.height());
    painter.setBrush(face.darker(150));
    painter.drawRect(inner.left() + 1, inner.top() + 1, inner.width() - 1, 1);
    painter.setBrush(face.darker(110));
    painter.drawRect(inner.left() + 1, inner.bottom(), inner.width() - 1, 1);
    painter.drawRect(inner.right(), inner.top() + 1, 1, inner.height() - 1);

    option.rect.translate(1, 1);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
