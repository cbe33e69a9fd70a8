// One view's window onto a chart model: which points it shows, and where on its plot.
#pragma once

#include "ui/core/chart_model.h"
#include "ui/core/event_places.h"
#include "ui/core/visible_range.h"
#include "ui/core/y_scale.h"

#include <cstdint>
#include <functional>
#include <vector>

// The visible range of one view of a model, kept in step with the model's
// points: it follows new points while it ends at the newest, spans every
// point again after a clear, and leaves a stretch past the live points when
// the kept curves that held it go. Each view of a model has its own, so each
// can be zoomed on its own. `changed` hears of every change of the model
// once the range has followed it.
class ChartViewport {
public:
    ChartViewport(ChartModel& model, std::function<void(ChartModel::Change)> changed);
    ~ChartViewport();
    ChartViewport(const ChartViewport&) = delete;
    ChartViewport& operator=(const ChartViewport&) = delete;

    ChartModel& model() const { return m_model; }
    const VisibleRange& range() const { return m_range; }

    // View commands over a plot whose columns run from 0 to width - 1: zoom
    // by `factor` (above 1 in) keeping the point under `column` in place, or
    // around the middle; pan by a fraction of the span, or by pixels; back to
    // every point; to the newest ones.
    void zoomAt(double factor, double column, int width);
    void zoomCentre(double factor);
    void panBySpan(double fraction);
    void panByPixels(double pixels, int width);
    void showAll();
    void showNewest();

    // The vertical scale of the points in view now.
    YScale scale() const { return m_model.scaleOf(m_range.first(), m_range.size()); }
    // The marks of the model's events across a plot `width` pixels wide.
    void eventPlaces(int width, std::vector<EventPlace>& out) const;

    // The point nearest to the cursor in plot column `column` of a plot
    // `width` pixels wide, of a curve whose view starts at first(): the one
    // whose X is nearest, kept within the points the column holds, and the
    // points the column holds [begin, end); none past the curve's end.
    struct Hover {
        std::int64_t point = -1;
        std::int64_t begin = 0, end = 0;
    };
    Hover hoverAt(const ErrorSeries& series, int column, int width) const;

private:
    void follow(ChartModel::Change change);

    ChartModel& m_model;
    VisibleRange m_range;
    std::function<void(ChartModel::Change)> m_changed;
    int m_subscription;
};
