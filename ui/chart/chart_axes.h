// The error chart's axes: where the ticks of the horizontal one go, and the drawing of both.
#pragma once

#include <cstdint>
#include <vector>

class ChartGeometry;
class QFontMetrics;
class QPainter;
class QPalette;

// A tick of the horizontal axis: its pixel column and the running number under it.
struct XLabel {
    int x;
    std::int64_t value;
    bool operator==(const XLabel&) const = default;
};

// The axes around a chart's plot, in its logical pixels. The vertical axis
// carries the geometry's labels from 0 to ChartGeometry::kAxisMax; the
// horizontal one numbers the visible points at steps of 1, 2 or 5 times a
// power of ten.
class ChartAxes {
public:
    // The ticks for the points first .. last spread over the plot, into `labels`.
    static void xLabels(std::int64_t first, std::int64_t last, const ChartGeometry& geometry,
                        const QFontMetrics& metrics, std::vector<XLabel>& labels);
    // Grid line, tick and label of every step of the vertical axis.
    static void drawYAxis(QPainter& painter, const ChartGeometry& geometry, const QFontMetrics& metrics,
                          const QPalette& palette);
    // Grid line, tick and number of every label, kept clear of the chart's
    // right edge, then both axis lines.
    static void drawXAxis(QPainter& painter, const ChartGeometry& geometry, const QFontMetrics& metrics,
                          const QPalette& palette, const std::vector<XLabel>& labels);
};
