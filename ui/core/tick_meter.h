// Counts a timer's ticks to tell how many it achieves per second.
#pragma once

#include <chrono>

class TickMeter {
public:
    using Clock = std::chrono::steady_clock;

    void tick(Clock::time_point now = Clock::now());
    // Ticks per second over the last whole second; 0 once ticks have stopped.
    double perSecond(Clock::time_point now = Clock::now()) const;

private:
    Clock::time_point m_windowStart{};
    Clock::time_point m_lastTick{};
    long m_count = 0;
    double m_rate = 0;
    bool m_started = false;
};
