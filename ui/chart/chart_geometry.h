// The error chart's geometry: the margins, where the plot sits in the widget
// and where points and values fall in it.
#pragma once

#include "ui/core/chart_columns.h"
#include "ui/core/y_scale.h"

#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstdint>

class QFontMetrics;

// The layout of a chart of a given size, font and decimal separator, in the
// widget's logical pixels. The plot leaves room above it for the title, below
// it for a tick and the running numbers, and on its left for the widest of
// the vertical axis' labels: the very texts the axes draw.
class ChartGeometry {
public:
    static constexpr int kMargin = 6;  // between the chart's edge, its texts and the plot
    static constexpr int kTick = 4;    // length of a tick mark

    // A layout of no size, which fits no widget.
    ChartGeometry() = default;
    // Room on the plot's left for the widest of `labels`, or `labelWidth` when that is wider.
    ChartGeometry(QSize size, const QFontMetrics& metrics, const QStringList& labels, int labelWidth = 0);

    QSize size() const { return m_size; }
    // The area inside the axes.
    QRect plot() const { return m_plot; }
    // The title's line, across the whole width under the top margin.
    QRect titleArea() const { return m_title; }
    // Where each of n points falls across the plot.
    PlotColumns columns(std::int64_t n) const { return {n, m_plot.width()}; }
    // The plot in device pixels at device pixel ratio dpr.
    QRect devicePlot(qreal dpr) const { return devicePlotArea(m_plot, dpr); }

    // The pixel row of value y on a vertical axis of that scale: its top on
    // the top row of `plot`, its bottom on the bottom one.
    static int rowOf(double y, const QRect& plot, const YScale& scale);
    // The device pixels the logical rectangle `plot` covers at device pixel ratio `dpr`.
    static QRect devicePlotArea(const QRect& plot, qreal dpr);

private:
    QSize m_size;
    QRect m_plot;
    QRect m_title;
};
