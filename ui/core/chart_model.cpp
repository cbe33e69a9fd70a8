// The chart's model: points, kept curves, crossings, axis mode, and who hears of them.
#include "ui/core/chart_model.h"

#include <algorithm>
#include <limits>
#include <utility>

int ChartModel::subscribe(Listener listener)
{
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

void ChartModel::unsubscribe(int id)
{
    // Ids only count up, so a stale id matches no later listener. Erasing shifts the entries that
    // changed() iterates over, so a listener must not subscribe or unsubscribe from within its
    // callback.
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void ChartModel::changed(Change change)
{
    // Appends and clears leave the overlay count alone: series().size() and clears() already tell
    // those apart.
    if (change != Change::Appended && change != Change::Cleared)
        ++m_overlays;
    for (const auto& entry : m_listeners)
        entry.second(change);
}

void ChartModel::append(double y)
{
    m_series.append(y);
    changed(Change::Appended);
}

void ChartModel::clear()
{
    m_series.clear();
    // Crossing::of() notices by itself only a series that has become shorter than what it
    // searched. One cleared and refilled to the same length would still return the old point
    // without this reset.
    m_liveCrossing.reset();
    ++m_clears;
    changed(Change::Cleared);
}

std::int64_t ChartModel::spanCount() const
{
    return std::max(m_series.size(), m_kept.longest());
}

void ChartModel::keepCurve()
{
    if (m_series.empty())
        return;
    // kept() shares the storage instead of copying the points, and its fixed size hides whatever
    // the live series appends later.
    m_kept.keep(m_series.kept(), curveName(), curveUnit(), m_threshold);
    changed(Change::CurvesKept);
}

void ChartModel::removeKeptCurves()
{
    if (m_kept.empty())
        return;
    m_kept.clear();
    changed(Change::CurvesRemoved);
}

void ChartModel::setCrossingThreshold(double threshold)
{
    m_thresholdPicked = true;
    m_threshold = threshold;
    // The live crossing is searched again from point 0 at the next liveCrossing() call.
    m_liveCrossing.reset(threshold);
    m_kept.setThreshold(threshold);
    changed(Change::Threshold);
}

std::int64_t ChartModel::liveCrossing()
{
    return m_liveCrossing.of(m_series);
}

std::vector<ChartModel::LegendLine> ChartModel::legend()
{
    std::vector<LegendLine> lines;
    if (!showsCrossings())
        return lines;
    lines.push_back({"Actual", m_series.size(), liveCrossing(), -1, curveUnit()});
    for (const KeptCurve& curve : m_kept.curves())
        lines.push_back({curve.name, curve.series.size(), curve.crossing, static_cast<int>(curve.colour), curve.unit});
    return lines;
}

std::vector<ChartModel::CrossingMark> ChartModel::crossingsIn(std::int64_t first, std::int64_t count)
{
    std::vector<CrossingMark> marks;
    if (!showsCrossings() || count == 0)
        return marks;
    const auto mark = [&](const ErrorSeries& series, std::int64_t at, int colour) {
        // The first test also drops -1, the value for no crossing, as long as `first` is not
        // negative. The mark points into the model's own series, so it must not outlive a change
        // to the kept curves.
        if (at >= first && at < first + count && at < series.size())
            marks.push_back({&series, at, colour});
    };
    for (const KeptCurve& curve : m_kept.curves())
        mark(curve.series, curve.crossing, static_cast<int>(curve.colour));
    mark(m_series, liveCrossing(), -1);
    return marks;
}

void ChartModel::setYAxisMode(YAxisMode mode)
{
    if (mode == m_yMode)
        return;
    m_yMode = mode;
    changed(Change::Axis);
}

YScale ChartModel::scaleOf(std::int64_t first, std::int64_t count) const
{
    const YAxisModeInfo& mode = YAxisModeOf(m_yMode);
    // An inverted, empty range: the first curve with points in view replaces both ends. If none
    // has any, YScale::of() receives the infinities.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    if (mode.followsView) {
        // The lowest and highest of every curve's points in view.
        const auto take = [&](const ErrorSeries& series) {
            // With first 95, count 10 and 100 points, held is 5 and range(95, 100) is read;
            // range() requires a non-empty stretch inside the series.
            const std::int64_t held = std::min(count, series.size() - first);
            if (held <= 0)
                return;
            const ErrorSeries::Range r = series.range(first, first + held);
            lo = std::min(lo, r.min);
            hi = std::max(hi, r.max);
        };
        take(m_series);
        for (const KeptCurve& curve : m_kept.curves())
            take(curve.series);
    } else {
        lo = hi = 0;
    }
    return YScale::of(m_yMode, lo, hi);
}
