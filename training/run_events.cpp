// The events of a run: recording, joining changes of one setting, finding them by point.
#include "training/run_events.h"

#include <algorithm>

// Appends each event at the current point count, which only grows until clear() sets it back to 0
// along with the list. That keeps the events in ascending order, and the binary searches in
// between() depend on it.
void RunEvents::add(RunEvent::Kind kind, Trainer trainer, double from, double to)
{
    const bool setting = kind != RunEvent::Kind::Noise;
    if (setting && !m_events.empty()) {
        RunEvent& last = m_events.back();
        if (last.point == m_points && last.kind == kind && last.trainer == trainer) {
            // Keeps the original `from`: 2 to 5, then 5 to 3 at one point is stored as 2 to 3.
            // Only the newest event is compared, so another setting's change in between stops the
            // join.
            last.to = to;
            if (last.from == last.to)
                m_events.pop_back();
            ++m_revision;
            return;
        }
    }
    if (setting && from == to)
        return;
    m_events.push_back({kind, trainer, m_points, from, to});
    ++m_revision;
}

void RunEvents::clear()
{
    m_points = 0;
    if (m_events.empty())
        return;
    m_events.clear();
    ++m_revision;
    ++m_clears;
}

std::pair<std::size_t, std::size_t> RunEvents::between(std::int64_t first, std::int64_t last) const
{
    const auto begin = std::lower_bound(m_events.begin(), m_events.end(), first,
                                        [](const RunEvent& e, std::int64_t p) { return e.point < p; });
    // Starting at `begin` gives an empty range when nothing lies inside. Points 3, 5, 5, 8 with
    // [5, 7] give {1, 3}.
    const auto end =
        std::upper_bound(begin, m_events.end(), last, [](std::int64_t p, const RunEvent& e) { return p < e.point; });
    return {static_cast<std::size_t>(begin - m_events.begin()), static_cast<std::size_t>(end - m_events.begin())};
}
