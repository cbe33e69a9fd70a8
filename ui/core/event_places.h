// Where the events of a run go across the chart's plot.
#pragma once

#include "training/run_events.h"
#include "ui/core/visible_range.h"

#include <cstddef>
#include <vector>

// One mark: the plot's pixel column it stands on (0 at the plot's left edge)
// and the events it stands for, all()[begin, end).
struct EventPlace {
    int column = 0;
    std::size_t begin = 0, end = 0;
    bool operator==(const EventPlace&) const = default;
};

// The marks of the events at the points in `view` across a plot `width`
// pixels wide, left to right, each at the column of the first point it acted
// on; several events in one pixel column share a mark. An event after the
// newest point sits on the right edge while the newest point is in view.
// Each mark costs one binary search, however many events it stands for: the
// marks of a view cost the same at ten events and at a million.
void PlaceEvents(const RunEvents& events, const VisibleRange& view, int width, std::vector<EventPlace>& out);
