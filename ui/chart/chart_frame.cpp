// Working out the error chart's frames, and the area two frames differ in.
#include "ui/chart/chart_frame.h"

#include "ui/chart/chart_events.h"
#include "ui/chart/chart_layout.h"
#include "ui/chart/chart_line.h"
#include "ui/chart/chart_style.h"
#include "ui/chart/chart_texts.h"
#include "ui/core/chart_model.h"
#include "ui/core/visible_range.h"

#include <algorithm>
#include <cmath>

namespace {

std::int64_t LivePoints(const ChartFrameInputs& in)
{
    return std::min(in.model.series().size(), in.range.first() + in.range.size());
}

// Whether, from `before` to `now`, only the line and the horizontal axis can
// have changed: nothing else drawn moves with the points. The crossings'
// rings, the kept curves and the event marks follow the view; the lone
// point, the range text and the legend are compared as a whole.
bool OnlyLineAndAxisMoved(const ChartFrame& before, const ChartFrame& now, bool crossingsOrMarks)
{
    return !crossingsOrMarks && before.kept == 0 && now.kept == 0 && !before.lonePoint && !now.lonePoint
        && before.rangeText == now.rangeText && before.legend == now.legend;
}

// One rectangle round the plot's columns whose line pixels or grid lines
// differ, and the axis's numbers that moved, in logical pixels. One, however
// scattered the changes: every rectangle of an update is painted, and sent
// to the screen, on its own.
QRect ChangedColumns(const ChartFrame& before, const ChartFrame& now, const ChartFrameInputs& in)
{
    const ChartGeometry& geometry = in.layout.geometry();
    const QRect plot = geometry.plot();
    const qreal dpr = in.dpr;
    QRect area;
    // The same device plot (changedArea): as many prints in both.
    const auto n = now.columnPrints.size();
    std::size_t first = 0, last = n;
    while (first < n && before.columnPrints[first] == now.columnPrints[first])
        ++first;
    while (last > first && before.columnPrints[last - 1] == now.columnPrints[last - 1])
        --last;
    if (first < last) {
        // Device column c lies within logical columns c / dpr rounded down
        // and up; one more on either side covers rounding at fractional ratios.
        const int from = static_cast<int>(std::floor((now.device.left() + static_cast<int>(first)) / dpr)) - 1;
        const int to = static_cast<int>(std::ceil((now.device.left() + static_cast<int>(last)) / dpr)) + 1;
        area = QRect(from, plot.top() - 1, to - from, plot.height() + 2);
    }
    if (before.xLabels == now.xLabels)
        return area;
    // A label that moved: its grid line and tick where they were and where
    // they are, and its number under the plot.
    XLabelTexts& texts = in.layout.xTexts(in.font);
    const int height = in.size.height();
    const auto moved = [&](const XLabel& label) {
        area |= QRect(label.x - 2, plot.top() - 1, 5, plot.height() + 2);
        const int textWidth = texts.of(label.value).width;
        const QPoint text = ChartAxes::xLabelTextAt(geometry, label, textWidth);
        area |= QRect(text.x() - 2, plot.bottom() + 1, textWidth + 4, height - plot.bottom() - 1);
    };
    for (const XLabel& label : before.xLabels)
        if (std::find(now.xLabels.begin(), now.xLabels.end(), label) == now.xLabels.end())
            moved(label);
    for (const XLabel& label : now.xLabels)
        if (std::find(before.xLabels.begin(), before.xLabels.end(), label) == before.xLabels.end())
            moved(label);
    return area.intersected(QRect(QPoint(0, 0), in.size));
}

}  // namespace

bool ChartFrame::drawsAs(const ChartFrame& other) const
{
    return valid && other.valid && device == other.device && segments == other.segments && lonePoint == other.lonePoint
        && xLabels == other.xLabels && rangeText == other.rangeText && scale == other.scale && yLabels == other.yLabels
        && kept == other.kept && (kept == 0 || (first == other.first && count == other.count))
        && legend == other.legend;
}

void ChartFrames::workOut(ChartFrame& frame, const ChartFrameInputs& in)
{
    ++m_workedOut;
    ChartModel& model = in.model;
    const ErrorSeries& series = model.series();
    frame.first = in.range.first();
    frame.count = in.range.size();
    frame.clears = model.clears();
    frame.live = LivePoints(in);
    frame.overlays = model.overlays();
    // The vertical scale can widen the plot's labels: worked out first.
    frame.scale = model.scaleOf(frame.first, frame.count);
    frame.yLabels = in.layout.yLabels(frame.scale, in.font, in.format);
    frame.kept = model.keptCurves().size();
    frame.legend = LegendTexts(model.legend(), model.crossingThreshold(), in.format);
    const ChartGeometry& geometry = in.layout.fit(in.size, in.font, in.format);
    frame.device = geometry.devicePlot(in.dpr);
    frame.valid = true;
    frame.rangeText = RangeText(in.range);
    frame.xLabels.clear();
    frame.segments.clear();
    frame.lonePoint.reset();
    if (frame.count > 0)
        ChartLine::envelopeSegments(series, frame.first, frame.count, frame.device, frame.scale, frame.segments);
    ChartLine::columnPrints(frame.segments, frame.device, frame.columnPrints);
    if (frame.count == 0)
        return;
    // One point makes no line at all: it is marked where the line will begin.
    if (frame.first < series.size() && std::min(frame.count, series.size() - frame.first) == 1)
        frame.lonePoint =
            QPoint(frame.device.left(), ChartGeometry::rowOf(series.at(frame.first), frame.device, frame.scale));
    // Horizontal axis: the running numbers of the visible points.
    ChartAxes::xLabels(in.range.first(), in.range.last(), geometry, in.layout.xTexts(in.font), frame.xLabels);
}

bool ChartFrames::showsView(const ChartFrameInputs& in) const
{
    return m_shown.valid && m_shown.first == in.range.first() && m_shown.count == in.range.size()
        && m_shown.clears == in.model.clears()
        && m_shown.device == in.layout.fit(in.size, in.font, in.format).devicePlot(in.dpr)
        && m_shown.live == LivePoints(in) && m_shown.overlays == in.model.overlays();
}

QRegion ChartFrames::changedArea(const ChartFrame& before, const ChartFrame& now, const ChartFrameInputs& in,
                                 bool crossingsOrMarks)
{
    const QRect whole(QPoint(0, 0), in.size);
    // The backdrop and the vertical axis change with the plot's place and
    // the scale: then everything is painted afresh.
    if (!before.valid || before.device != now.device || !(before.scale == now.scale) || before.yLabels != now.yLabels)
        return whole;
    if (OnlyLineAndAxisMoved(before, now, crossingsOrMarks))
        return ChangedColumns(before, now, in);
    // Everything else a frame draws is in the plot, but for what reaches past
    // its sides: a lone point on its left edge (half a dot out) and the event
    // marks, which move with their points (half a mark out); and the axis's
    // numbers and ticks under it.
    const QRect plot = in.layout.geometry().plot();
    const int reach =
        std::max(static_cast<int>(std::ceil(ChartStyle::kLonePointDiameter / 2)), ChartEventMarks::kHalfWidth) + 1;
    QRegion area(plot.adjusted(-reach, -1, reach, 1));
    if (before.xLabels != now.xLabels)
        area += QRect(0, plot.bottom() + 1, in.size.width(), in.size.height() - plot.bottom() - 1);
    return area;
}
