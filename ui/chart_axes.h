// The error chart's axes: where the ticks of the horizontal one go, and the drawing of both.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

class QFontMetrics;
class QPainter;
class QPalette;

// A tick of the horizontal axis: its pixel column and the running number under it.
struct XLabel {
    int x;
    std::int64_t value;
    bool operator==(const XLabel&) const = default;
};

// The axes around a plot in a widget's logical pixels. The vertical axis
// runs from 0 to ErrorChart::kAxisMax every half unit; the horizontal one
// numbers the visible points at steps of 1, 2 or 5 times a power of ten.
class ChartAxes {
public:
    static constexpr int kMargin = 6;  // between the chart's edge, its texts and the plot
    static constexpr int kTick = 4;    // length of a tick mark

    // The ticks for the points first .. last spread over `plot`, into `labels`.
    static void xLabels(std::int64_t first, std::int64_t last, const QRect& plot, const QFontMetrics& metrics,
                        std::vector<XLabel>& labels);
    // Grid line, tick and label of every half unit; labels use `separator`.
    static void drawYAxis(QPainter& painter, const QRect& plot, const QFontMetrics& metrics, const QPalette& palette,
                          const QString& separator);
    // Grid line, tick and number of every label, kept clear of the right
    // edge of a chart `chartWidth` wide, then both axis lines.
    static void drawXAxis(QPainter& painter, const QRect& plot, int chartWidth, const QFontMetrics& metrics,
                          const QPalette& palette, const std::vector<XLabel>& labels);
};
