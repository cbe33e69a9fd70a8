// What changed a run since the chart was last cleared, and at which of its points.
#pragma once

#include "training/network_view.h"
#include "training/trainer.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// One change to a run. `point` is how many points the chart held when it
// happened, so the change acts from point `point` on.
struct RunEvent {
    enum class Kind { Noise, LearningRate, Interval, Genes, Running };
    using Trainer = ::Trainer;  // whose setting or run changed
    Kind kind = Kind::Noise;
    Trainer trainer = Trainer::Backprop;
    std::int64_t point = 0;
    // Noise: the amplitude in `to`. LearningRate, Interval (ms) and Genes: the
    // setting before and after. Running: 1 while the trainer runs, 0 stopped.
    double from = 0, to = 0;
    bool operator==(const RunEvent&) const = default;
};

// The events of the run on the chart, oldest first, and how many points the
// chart holds: what the chart's event marks are drawn from.
class RunEvents {
public:
    // Records a change at the current point. A change of the same setting at
    // the same point joins the one before it, and one that brings the setting
    // back to where that one began undoes it: a drag over a track bar between
    // two points leaves one event, or none. A change to the same value is none.
    void add(RunEvent::Kind kind, Trainer trainer, double from, double to);
    // The chart got a point, or lost them all (and the events with them).
    void pointAdded() { ++m_points; }
    void clear();

    std::int64_t points() const { return m_points; }
    const std::vector<RunEvent>& all() const { return m_events; }
    // Goes up at every change of the events, so a view can tell whether it shows the latest.
    std::uint64_t revision() const { return m_revision; }
    // Goes up at every clear that dropped events: a view that follows the
    // events one change at a time starts again from the first.
    std::uint64_t clears() const { return m_clears; }
    // The events whose point lies in [first, last], as a range [begin, end) of all().
    std::pair<std::size_t, std::size_t> between(std::int64_t first, std::int64_t last) const;

private:
    std::vector<RunEvent> m_events;  // in ascending order of point
    std::int64_t m_points = 0;
    std::uint64_t m_revision = 0;
    std::uint64_t m_clears = 0;
};

// A view that keeps `events` in step with the chart: it counts the points
// appended and empties `events` at a clear, and passes every call on to `view`.
class EventCountingView : public NetworkView {
public:
    EventCountingView(NetworkView& view, RunEvents& events) : m_view(view), m_events(events) {}
    void ShowNetwork() override { m_view.ShowNetwork(); }
    void ShowWeights() override { m_view.ShowWeights(); }
    void AppendError(double e) override
    {
        m_view.AppendError(e);
        m_events.pointAdded();
    }
    void ClearErrors() override
    {
        m_view.ClearErrors();
        m_events.clear();
    }

private:
    NetworkView& m_view;
    RunEvents& m_events;
};
