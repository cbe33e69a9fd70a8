// Ticks and drawing of the error chart's axes.
#include "ui/chart_axes.h"

#include "ui/chart_columns.h"
#include "ui/error_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

constexpr double kYStep = 0.5;

// A step of 1, 2 or 5 times a power of ten that leaves at least `minGap`
// pixels between labels `span` values apart over `pixels` pixels.
std::int64_t NiceStep(std::int64_t span, int pixels, int minGap)
{
    // Both max calls matter: the inner one avoids dividing by zero, and the outer one keeps
    // maxLabels at 1 or more, so the loop below ends at the latest when the quotient reaches 0.
    const std::int64_t maxLabels = std::max(1, pixels / std::max(1, minGap));
    // Steps are tried in rising order, so the first that fits is the smallest. For span 2999, 600
    // pixels and a gap of 50, maxLabels is 12: 200 gives 14 and fails, 500 gives 5 and is
    // returned.
    for (std::int64_t power = 1;; power *= 10)
        for (std::int64_t factor : {1, 2, 5})
            if (span / (factor * power) < maxLabels)
                return factor * power;
}

QPen GridPen()
{
    return {QColor(0xd0, 0xd0, 0xd0), 1, Qt::DotLine};
}

}  // namespace

void ChartAxes::xLabels(std::int64_t first, std::int64_t last, const QRect& plot, const QFontMetrics& metrics,
                        std::vector<XLabel>& labels)
{
    labels.clear();
    // The largest value stands in for the width of every label; the 12 pixels added below keep
    // neighbours apart.
    const int labelWidth = metrics.horizontalAdvance(QString::number(last));
    const std::int64_t step = NiceStep(last - first, plot.width(), labelWidth + 12);
    const PlotColumns columns(last - first + 1, plot.width());
    // Rounds first up to a multiple of step, so labels keep to round values as the view pans: 1234
    // with step 500 starts at 1500, and 0 stays 0.
    for (std::int64_t value = (first + step - 1) / step * step; value <= last; value += step)
        labels.push_back({plot.left() + columns.columnOf(value - first), value});
}

void ChartAxes::drawYAxis(QPainter& painter, const QRect& plot, const QFontMetrics& metrics, const QPalette& palette,
                          const QString& separator)
{
    for (int k = 0; k * kYStep <= ErrorChart::kAxisMax; ++k) {
        const double value = k * kYStep;
        const int row = ErrorChart::rowOf(value, plot);
        painter.setPen(GridPen());
        painter.drawLine(plot.left(), row, plot.right(), row);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawLine(plot.left() - kTick, row, plot.left(), row);
        QString label = QString::number(value);
        // QString::number writes a point in any locale, so 0.5 becomes "0,5" when the separator is
        // a comma.
        label.replace(QLatin1Char('.'), separator);
        const QRect box(0, row - metrics.height() / 2, plot.left() - kTick - 2, metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

void ChartAxes::drawXAxis(QPainter& painter, const QRect& plot, int chartWidth, const QFontMetrics& metrics,
                          const QPalette& palette, const std::vector<XLabel>& labels)
{
    for (const XLabel& label : labels) {
        painter.setPen(GridPen());
        painter.drawLine(label.x, plot.top(), label.x, plot.bottom());
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawLine(label.x, plot.bottom(), label.x, plot.bottom() + kTick);
        // Centred under its tick, but kept clear of the chart's right edge.
        const QString text = QString::number(label.value);
        const int w = metrics.horizontalAdvance(text);
        // With x = 590, w = 30 and a right limit of 595, centring would start at 575 and run past
        // the limit, so the text starts at 565.
        const int left = std::min(label.x - w / 2, chartWidth - kMargin - w);
        painter.drawText(QRect(left, plot.bottom() + kTick, 2 * w, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                         text);
    }

    // Drawn after the grid, so that the solid lines cover the dotted ones where they meet.
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}
