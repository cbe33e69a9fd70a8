// Value labels of the network diagram.
#include "ui/value_label.h"

ValueLabel::ValueLabel(const QString& objectName, const QString& caption, QPoint topLeft, QWidget* parent)
    : QLabel(caption, parent)
{
    setObjectName(objectName);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    move(topLeft);
    adjustSize();
}

void ValueLabel::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    adjustSize();  // resize() keeps the top-left corner
}
