// Value labels of the network diagram.
#include "ui/value_label.h"

#include "ui/value_format.h"

namespace {

constexpr int kFrameMs = 16;  // at most one change of text per display frame

}  // namespace

ValueLabel::ValueLabel(const QString& objectName, const QString& caption, QPoint topLeft, QWidget* parent)
    : QLabel(caption, parent), m_caption(caption)
{
    setObjectName(objectName);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    move(topLeft);
    adjustSize();
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setInterval(kFrameMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &ValueLabel::showCaption);
}

void ValueLabel::setValue(double v, const std::string& separator)
{
    // Only the newest value is ever formatted: at the frame, or when read.
    m_value = v;
    if (separator != m_separator)
        m_separator = separator;
    m_formatted = false;
    if (!m_frameTimer.isActive())
        m_frameTimer.start();
}

const QString& ValueLabel::caption() const
{
    if (!m_formatted) {
        m_caption = QString::fromStdString(ValueFormat(m_value, m_separator));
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
