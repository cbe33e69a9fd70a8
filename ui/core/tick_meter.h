// Counts a timer's ticks to tell how many it achieves per second.
#pragma once

#include <chrono>

class TickMeter {
public:
    using Clock = std::chrono::steady_clock;

    // Forgets every tick counted so far: the timer (re)started at `now`, or
    // took a different interval, and ticks every `interval` from then on.
    // Until its first tick nothing is measured.
    void restart(Clock::duration interval, Clock::time_point now = Clock::now());
    void tick(Clock::time_point now = Clock::now());
    // Ticks per second over the last whole second, or over the time since the
    // restart while that is shorter; 0 while nothing is measured and once
    // ticks have stopped.
    double perSecond(Clock::time_point now = Clock::now()) const;

private:
    Clock::time_point m_windowStart{};
    Clock::time_point m_lastTick{};
    // A longer gap between ticks means they stopped: a second, or two
    // intervals of a timer slower than one tick every half second.
    Clock::duration m_pause = std::chrono::seconds(1);
    long m_count = 0;  // ticks after m_windowStart
    double m_rate = 0;
    bool m_started = false;
};
