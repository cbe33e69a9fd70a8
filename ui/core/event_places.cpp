// The event marks' columns, one binary search a mark.
#include "ui/core/event_places.h"

#include "ui/core/chart_columns.h"

#include <algorithm>
#include <cstdint>

void PlaceEvents(const RunEvents& events, const VisibleRange& view, int width, std::vector<EventPlace>& out)
{
    out.clear();
    const std::vector<RunEvent>& all = events.all();
    if (all.empty())
        return;
    const std::int64_t count = view.count();
    // With no points yet every event sits at point 0, on the left edge.
    const std::int64_t first = count == 0 ? 0 : view.first();
    const std::int64_t last = count == 0 ? -1 : view.last();
    const bool showsNewest = last == count - 1;
    const auto [begin, end] = events.between(first, showsNewest ? count : last);
    const PlotColumns columns(view.size(), width);
    const auto after = [](std::int64_t p, const RunEvent& e) { return p < e.point; };
    for (std::size_t i = begin; i < end;) {
        const std::int64_t point = all[i].point;
        int column = count == 0 ? 0 : width - 1;
        std::size_t stop = end;  // past the newest point: every event left
        if (point <= last) {
            column = columns.columnOf(point - first);
            // The last point of this pixel column, and the events up to it.
            const std::int64_t columnEnd = first + columns.firstIndexOf(column + 1) - 1;
            const auto from = all.begin() + static_cast<std::ptrdiff_t>(i);
            const auto to = all.begin() + static_cast<std::ptrdiff_t>(end);
            stop = static_cast<std::size_t>(std::upper_bound(from, to, std::min(columnEnd, last), after) - all.begin());
        }
        if (!out.empty() && out.back().column == column)
            out.back().end = stop;
        else
            out.push_back({column, i, stop});
        i = stop;
    }
}
