// When a periodic tick is owed: a fixed grid of deadlines and a capped catch-up.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The deadlines of a running timer lie on a grid from its start: start + k
// intervals. A wake-up owes every deadline passed since the previous one, so
// a late wake-up runs the ticks it missed, one after another. A wake-up owes at
// most maxCatchUp() ticks; the older ones are dropped (they never run) and the
// grid restarts from that wake-up, so a stall never turns into a burst.
class TickSchedule {
public:
    using Clock = std::chrono::steady_clock;
    // Catch up at most one display frame's worth of ticks, and never fewer than two.
    static constexpr Clock::duration kCatchUpSpan = std::chrono::milliseconds(16);
    static constexpr int kMinCatchUp = 2;

    // Starts (or restarts) the grid at `now`: the first tick is one interval later.
    void start(Clock::time_point now);
    void stop();
    bool isRunning() const { return m_running; }

    // A different interval restarts a running grid at `now`; the same one changes nothing.
    void setInterval(Clock::duration interval, Clock::time_point now);

    // The ticks owed at `now`, which count as run from here on.
    int takeDue(Clock::time_point now);
    // The same, with the deadline of each owed tick appended to `deadlines`,
    // oldest first; ticks caught up after a stall are due at `now`.
    int takeDue(Clock::time_point now, std::vector<Clock::time_point>& deadlines);
    // When the next tick is due; none while stopped.
    std::optional<Clock::time_point> nextDeadline() const;
    int maxCatchUp() const;
    // The span of ticks a wake-up catches up (kCatchUpSpan unless set).
    void setCatchUpSpan(Clock::duration span) { m_catchUpSpan = span; }
    // Ticks dropped because a wake-up came too late to catch them up.
    std::int64_t dropped() const { return m_dropped; }

private:
    Clock::time_point deadline(std::int64_t tick) const { return m_origin + tick * m_interval; }

    Clock::duration m_interval = std::chrono::milliseconds(1);
    Clock::duration m_catchUpSpan = kCatchUpSpan;
    Clock::time_point m_origin{};
    std::int64_t m_run = 0;  // ticks counted since m_origin
    std::int64_t m_dropped = 0;
    bool m_running = false;
};

// One tick owed by one of several schedules.
struct DueTick {
    std::size_t owner = 0;  // the schedule's index
    TickSchedule::Clock::time_point deadline;
};

// The ticks that several schedules owe at one wake-up, in the order of their
// deadlines, as separate punctual timers would have run them; of two ticks due
// at the same moment the schedule with the lower index goes first. Each
// schedule owes what its own takeDue() says, cap and dropped ticks included.
std::vector<DueTick> TakeDueInOrder(std::span<TickSchedule* const> schedules, TickSchedule::Clock::time_point now);
