// Painting of the neurons and the connection lines.
#include "ui/widgets/network_diagram.h"

#include <QPainter>

Shape::Shape(const QString& objectName, const QRect& geometry, QColor fill, QWidget* parent)
    : QWidget(parent), m_fill(fill)
{
    setObjectName(objectName);
    setGeometry(geometry);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(m_fill);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

const std::array<ConnectionLines::Line, 6> ConnectionLines::kLines = {{
    {{70, 74}, {201, 124}},    // input 1 to hidden 1
    {{65, 80}, {203, 197}},    // input 1 to hidden 2
    {{71, 246}, {203, 135}},   // input 2 to hidden 1
    {{71, 251}, {203, 201}},   // input 2 to hidden 2
    {{258, 137}, {375, 167}},  // hidden 1 to output
    {{252, 192}, {374, 171}},  // hidden 2 to output
}};

ConnectionLines::ConnectionLines(const QString& objectName, const QRect& geometry, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ConnectionLines::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.translate(-pos());  // the end points are in the window's coordinates
    for (const Line& line : kLines)
        painter.drawLine(line.from, line.to);
}
