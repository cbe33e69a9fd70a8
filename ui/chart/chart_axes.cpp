// Ticks and drawing of the error chart's axes.
#include "ui/chart/chart_axes.h"

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_style.h"
#include "ui/core/chart_columns.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int kMargin = ChartGeometry::kMargin;
constexpr int kTick = ChartGeometry::kTick;

// A step of 1, 2 or 5 times a power of ten that leaves at least `minGap`
// pixels between labels `span` values apart over `pixels` pixels.
std::int64_t NiceStep(std::int64_t span, int pixels, int minGap)
{
    const std::int64_t maxLabels = std::max(1, pixels / std::max(1, minGap));
    for (std::int64_t power = 1;; power *= 10)
        for (std::int64_t factor : {1, 2, 5})
            if (span / (factor * power) < maxLabels)
                return factor * power;
}

}  // namespace

void ChartAxes::xLabels(std::int64_t first, std::int64_t last, const ChartGeometry& geometry,
                        const QFontMetrics& metrics, std::vector<XLabel>& labels)
{
    labels.clear();
    const QRect plot = geometry.plot();
    const int labelWidth = metrics.horizontalAdvance(QString::number(last));
    const std::int64_t step = NiceStep(last - first, plot.width(), labelWidth + 12);
    const PlotColumns columns = geometry.columns(last - first + 1);
    for (std::int64_t value = (first + step - 1) / step * step; value <= last; value += step)
        labels.push_back({plot.left() + columns.columnOf(value - first), value});
}

void ChartAxes::drawYAxis(QPainter& painter, const ChartGeometry& geometry, const QFontMetrics& metrics,
                          const QPalette& palette)
{
    const QRect plot = geometry.plot();
    const QStringList& labels = geometry.yLabels();
    for (qsizetype k = 0; k < labels.size(); ++k) {
        const int row = ChartGeometry::rowOf(ChartGeometry::yValue(k), plot);
        painter.setPen(ChartStyle::gridPen());
        painter.drawLine(plot.left(), row, plot.right(), row);
        painter.setPen(ChartStyle::axisColor(palette));
        painter.drawLine(plot.left() - kTick, row, plot.left(), row);
        const QRect box(0, row - metrics.height() / 2, plot.left() - kTick - 2, metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, labels[k]);
    }
}

void ChartAxes::drawXAxis(QPainter& painter, const ChartGeometry& geometry, const QFontMetrics& metrics,
                          const QPalette& palette, const std::vector<XLabel>& labels)
{
    const QRect plot = geometry.plot();
    const int chartWidth = geometry.size().width();
    for (const XLabel& label : labels) {
        painter.setPen(ChartStyle::gridPen());
        painter.drawLine(label.x, plot.top(), label.x, plot.bottom());
        painter.setPen(ChartStyle::axisColor(palette));
        painter.drawLine(label.x, plot.bottom(), label.x, plot.bottom() + kTick);
        // Centred under its tick, but kept clear of the chart's right edge.
        const QString text = QString::number(label.value);
        const int w = metrics.horizontalAdvance(text);
        const int left = std::min(label.x - w / 2, chartWidth - kMargin - w);
        painter.drawText(QRect(left, plot.bottom() + kTick, 2 * w, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                         text);
    }

    painter.setPen(ChartStyle::axisColor(palette));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}
