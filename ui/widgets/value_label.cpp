// Value labels of the network diagram.
#include "ui/widgets/value_label.h"

#include <QEvent>
#include <QPainter>

ValueLabel::ValueLabel(const QString& objectName, const QString& caption, QPoint topLeft, QWidget* parent)
    : QLabel(caption, parent), m_caption(caption)
{
    setObjectName(objectName);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    fillGround();
    // A number, never markup.
    setTextFormat(Qt::PlainText);
    move(topLeft);
    m_line.setText(text(), font());
    adjustSize();
}

void ValueLabel::setValue(double v, const NumberFormat& format)
{
    // Only the newest value is ever formatted: at the frame, or when read.
    m_value = v;
    m_hasValue = true;
    if (format != m_format)
        m_format = format;
    m_formatted = false;
    m_nextFrame.request();
}

void ValueLabel::setNumberFormat(const NumberFormat& format)
{
    if (format == m_format)
        return;
    m_format = format;
    if (!m_hasValue)
        return;
    m_formatted = false;
    m_nextFrame.request();
}

const QString& ValueLabel::caption() const
{
    if (!m_formatted) {
        m_caption = m_format.value(m_value);
        m_formatted = true;
    }
    return m_caption;
}

void ValueLabel::showCaption()
{
    if (caption() == text())
        return;
    m_line.setText(caption(), font());
    setText(caption());
    // resize() keeps the top-left corner. At the same size it changes
    // nothing, but still has the window count its opaque areas anew.
    if (size() != sizeHint())
        adjustSize();
}

bool ValueLabel::drawsLine() const
{
    // QLabel's own paint for what it draws otherwise: a disabled label's
    // text, a text set from outside, or a frame, margin or alignment of its own.
    return isEnabled() && m_line.holds(text(), font()) && textFormat() == Qt::PlainText && frameWidth() == 0
        && margin() == 0 && indent() < 0 && alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && !wordWrap();
}

QSize ValueLabel::sizeHint() const
{
    return drawsLine() ? m_line.size() : QLabel::sizeHint();
}

QSize ValueLabel::minimumSizeHint() const
{
    return drawsLine() ? m_line.size() : QLabel::minimumSizeHint();
}

void ValueLabel::fillGround()
{
    // A plain opaque ground is filled by the label's own paint, in the same
    // painter as its text; any other is filled by Qt, as it fills any widget's.
    const QBrush& ground = palette().brush(backgroundRole());
    const bool own = ground.style() == Qt::SolidPattern && ground.isOpaque();
    setAttribute(Qt::WA_OpaquePaintEvent, own);
    setAutoFillBackground(!own);
}

void ValueLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        painter.fillRect(rect(), palette().brush(backgroundRole()));
    if (!drawsLine()) {
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel paints plain text without a frame, margin or indent: in the
    // brush of its foreground role.
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    m_line.draw(painter, contentsRect());
}

void ValueLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        fillGround();
    if (event->type() == QEvent::FontChange) {
        m_line.forgetGlyphs();
        m_line.setText(text(), font());
    }
    QLabel::changeEvent(event);
}
