// The error chart's geometry: the vertical axis' range and step, the margins,
// where the plot sits in the widget and where points and values fall in it.
#pragma once

#include "ui/core/chart_columns.h"
#include "ui/core/y_scale.h"
#include "ui/widgets/number_format.h"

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
    static constexpr double kAxisMax = 3.0;   // the vertical axis runs from 0 to kAxisMax
    static constexpr double kAxisStep = 0.5;  // between two labels of the vertical axis
    static constexpr int kMargin = 6;         // between the chart's edge, its texts and the plot
    static constexpr int kTick = 4;           // length of a tick mark

    // A layout of no size, which fits no widget.
    ChartGeometry() = default;
    ChartGeometry(QSize size, const QFontMetrics& metrics, const NumberFormat& format);
    // The same with room for vertical axis labels `labelWidth` wide, when
    // they are wider than the fixed axis' own.
    ChartGeometry(QSize size, const QFontMetrics& metrics, const NumberFormat& format, int labelWidth);

    QSize size() const { return m_size; }
    // The area inside the axes.
    QRect plot() const { return m_plot; }
    // The title's line, across the whole width under the top margin.
    QRect titleArea() const { return m_title; }
    // The labels of the vertical axis from the bottom up, "0", "0.5", ... "3"
    // with the chart's decimal separator; label k stands for yValue(k).
    const QStringList& yLabels() const { return m_yLabels; }
    static double yValue(qsizetype k) { return static_cast<double>(k) * kAxisStep; }
    // Where each of n points falls across the plot.
    PlotColumns columns(std::int64_t n) const { return {n, m_plot.width()}; }
    // The plot in device pixels at device pixel ratio dpr.
    QRect devicePlot(qreal dpr) const { return devicePlotArea(m_plot, dpr); }

    // The pixel row of value y: kAxisMax on the top row of `plot`, 0 on the bottom one.
    static int rowOf(double y, const QRect& plot);
    // The pixel row of value y on a vertical axis of that scale: its top on
    // the top row of `plot`, its bottom on the bottom one.
    static int rowOf(double y, const QRect& plot, const YScale& scale);
    // The device pixels the logical rectangle `plot` covers at device pixel ratio `dpr`.
    static QRect devicePlotArea(const QRect& plot, qreal dpr);

private:
    QSize m_size;
    QRect m_plot;
    QRect m_title;
    QStringList m_yLabels;
};
