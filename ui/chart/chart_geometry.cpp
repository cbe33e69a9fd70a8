// Where the error chart's plot, title and values go.
#include "ui/chart/chart_geometry.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

ChartGeometry::ChartGeometry(QSize size, const QFontMetrics& metrics, const QStringList& labels, int labelWidth)
    : m_size(size)
{
    int widest = labelWidth;
    for (const QString& label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const int left = kMargin + widest + kTick + 2;
    const int top = kMargin + metrics.height() + kMargin;
    const int right = size.width() - 1 - 3 * kMargin;
    const int bottom = size.height() - 1 - (kMargin + metrics.height() + kTick);
    m_plot = QRect(QPoint(left, top), QPoint(right, bottom));
    m_title = QRect(0, kMargin, size.width(), metrics.height());
}

int ChartGeometry::rowOf(double y, const QRect& plot, const YScale& scale)
{
    // Values far outside the axis are pulled in first (by the scale); that
    // keeps them beyond the edge they are cut at, and keeps the arithmetic in range.
    const double fromTop = scale.fromTop(y) * (plot.height() - 1);
    // Rounded half away from zero, as std::lround does, without its call: the
    // fraction that truncation leaves is exact, and the value is small.
    auto row = static_cast<int>(fromTop);
    const double fraction = fromTop - row;
    if (fraction >= 0.5)
        ++row;
    else if (fraction <= -0.5)
        --row;
    return plot.top() + row;
}

QRect ChartGeometry::devicePlotArea(const QRect& plot, qreal dpr)
{
    const auto edge = [dpr](int logical) { return static_cast<int>(std::lround(logical * dpr)); };
    return {QPoint(edge(plot.left()), edge(plot.top())),
            QPoint(edge(plot.right() + 1) - 1, edge(plot.bottom() + 1) - 1)};
}
