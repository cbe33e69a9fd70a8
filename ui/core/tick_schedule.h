// When a periodic tick is owed: a fixed grid of deadlines and a capped catch-up.
#pragma once

#include <chrono>
#include <cstdint>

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
    int maxCatchUp() const;
    // Ticks dropped because a wake-up came too late to catch them up.
    std::int64_t dropped() const { return m_dropped; }

private:
    Clock::duration m_interval = std::chrono::milliseconds(1);
    Clock::time_point m_origin{};
    std::int64_t m_run = 0;  // ticks counted since m_origin
    std::int64_t m_dropped = 0;
    bool m_running = false;
};
