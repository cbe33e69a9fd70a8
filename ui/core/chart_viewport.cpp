// A view's visible range over a chart model, its commands and what lies under a column.
#include "ui/core/chart_viewport.h"

#include "ui/core/chart_columns.h"

#include <algorithm>
#include <utility>

ChartViewport::ChartViewport(ChartModel& model, std::function<void(ChartModel::Change)> changed)
    : m_model(model),
      m_changed(std::move(changed)),
      m_subscription(model.subscribe([this](ChartModel::Change change) { follow(change); }))
{
    m_range.setCount(m_model.spanCount());
}

ChartViewport::~ChartViewport()
{
    m_model.unsubscribe(m_subscription);
}

void ChartViewport::follow(ChartModel::Change change)
{
    if (change == ChartModel::Change::Cleared)
        m_range.clear();
    // The full span shrinks back to the live points: a view past them goes.
    if (change == ChartModel::Change::CurvesRemoved && m_range.first() >= m_model.series().size())
        m_range.showAll();
    m_range.setCount(m_model.spanCount());
    if (m_changed)
        m_changed(change);
}

void ChartViewport::zoomAt(double factor, double column, int width)
{
    const double fraction = std::clamp(column / std::max(1, width - 1), 0.0, 1.0);
    m_range.zoom(factor, m_range.firstX() + fraction * m_range.span());
}

void ChartViewport::zoomCentre(double factor)
{
    m_range.zoom(factor, m_range.firstX() + m_range.span() / 2);
}

void ChartViewport::panBySpan(double fraction)
{
    m_range.pan(fraction * m_range.span());
}

void ChartViewport::panByPixels(double pixels, int width)
{
    m_range.pan(pixels * (m_range.span() / std::max(1, width - 1)));
}

void ChartViewport::showAll()
{
    m_range.showAll();
}

void ChartViewport::showNewest()
{
    m_range.showNewest();
}

void ChartViewport::eventPlaces(int width, std::vector<EventPlace>& out) const
{
    out.clear();
    if (m_model.events())
        PlaceEvents(*m_model.events(), m_range, width, out);
}

ChartViewport::Hover ChartViewport::hoverAt(const ErrorSeries& series, int column, int width) const
{
    const std::int64_t first = m_range.first(), n = m_range.size();
    const PlotColumns columns(n, width);
    // The point whose X is nearest the cursor, kept within the column's points.
    std::int64_t i = n == 1 ? 0 : (2 * std::int64_t{column} * (n - 1) + (width - 1)) / (2 * std::int64_t{width - 1});
    // A curve shorter than the view ends inside it: its last point is the nearest.
    const std::int64_t held = series.size() - first;
    if (held <= 0)
        return {};
    const std::int64_t begin = std::min(columns.firstIndexOf(column), held - 1);
    const std::int64_t end = std::min(columns.firstIndexOf(column + 1), held);
    if (begin < end)
        i = std::clamp(i, begin, end - 1);
    i = std::min(i, held - 1);
    return {first + i, first + begin, first + end};
}
