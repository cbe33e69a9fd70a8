// What one frame of the error chart draws over its backdrop, how it is worked
// out from the model and the view, and what differs between two frames.
#pragma once

#include "ui/chart/chart_axes.h"
#include "ui/core/y_scale.h"

#include <QFont>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class ChartLayout;
class ChartModel;
class NumberFormat;
class VisibleRange;

// A frame, and the view it was worked out for: a frame that draws the same
// as the one on screen needs no repaint.
struct ChartFrame {
    std::int64_t first = 0, count = 0, clears = 0;
    std::int64_t live = 0;      // live points up to the view's end
    std::int64_t overlays = 0;  // the model's overlays() when worked out
    QRect device;               // the plot in device pixels
    QList<QLine> segments;
    std::vector<std::uint64_t> columnPrints;  // of the segments, a device column each
    std::optional<QPoint> lonePoint;          // the only point in view, in device pixels
    std::vector<XLabel> xLabels;
    QString rangeText;
    YScale scale = YScale::fixed();
    QStringList yLabels;
    std::size_t kept = 0;  // kept curves, drawn from the view alone: same view, same lines
    QStringList legend;    // with the crossings the marks show
    bool valid = false;

    bool drawsAs(const ChartFrame& other) const;
};

// What a frame is worked out from.
struct ChartFrameInputs {
    ChartModel& model;
    const VisibleRange& range;
    ChartLayout& layout;
    QSize size;
    const QFont& font;
    const NumberFormat& format;
    qreal dpr = 1;
};

// The frame on screen and the one being worked out, whose storage is reused.
class ChartFrames {
public:
    ChartFrame& shown() { return m_shown; }
    ChartFrame& next() { return m_next; }
    // The frame worked out last becomes the one shown.
    void swap() { std::swap(m_shown, m_next); }
    void invalidate() { m_shown.valid = false; }
    std::int64_t workedOut() const { return m_workedOut; }
    // Points came while nobody could see them: a frame is owed.
    bool putOff = false;

    // Works out the frame of the view now into `frame`.
    void workOut(ChartFrame& frame, const ChartFrameInputs& in);
    // Whether the frame on screen was worked out for the points in view now.
    bool showsView(const ChartFrameInputs& in) const;

    // What differs on screen from `before` to `now`: the part of the chart
    // to paint again, in logical pixels; `crossingsOrMarks` tells whether
    // anything drawn follows the view besides the line and the axis.
    static QRegion changedArea(const ChartFrame& before, const ChartFrame& now, const ChartFrameInputs& in,
                               bool crossingsOrMarks);

private:
    ChartFrame m_shown;  // what the screen shows, or will at the pending repaint
    ChartFrame m_next;
    std::int64_t m_workedOut = 0;
};
