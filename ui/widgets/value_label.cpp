// Value labels of the network diagram.
#include "ui/widgets/value_label.h"

ValueLabel::ValueLabel(const QString& objectName, const QString& caption, QPoint topLeft, QWidget* parent)
    : QLabel(caption, parent), m_caption(caption)
{
    setObjectName(objectName);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    move(topLeft);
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
    setText(caption());
    adjustSize();  // resize() keeps the top-left corner
}
