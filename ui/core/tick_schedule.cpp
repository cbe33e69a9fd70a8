// The tick grid and its capped catch-up.
#include "ui/core/tick_schedule.h"

#include <algorithm>

void TickSchedule::start(Clock::time_point now)
{
    m_origin = now;
    m_run = 0;
    m_running = true;
}

void TickSchedule::stop()
{
    m_running = false;
}

void TickSchedule::setInterval(Clock::duration interval, Clock::time_point now)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    if (m_running)
        start(now);
}

int TickSchedule::maxCatchUp() const
{
    const auto perSpan = (kCatchUpSpan + m_interval - Clock::duration(1)) / m_interval;
    return static_cast<int>(std::max<std::int64_t>(kMinCatchUp, perSpan));
}

int TickSchedule::takeDue(Clock::time_point now)
{
    if (!m_running || now < m_origin)
        return 0;
    if (m_interval <= Clock::duration::zero())
        return 1;  // a zero interval ticks at every wake-up
    const std::int64_t passed = (now - m_origin) / m_interval;
    const std::int64_t owed = passed - m_run;
    if (owed <= 0)
        return 0;
    const int cap = maxCatchUp();
    if (owed <= cap) {
        m_run = passed;
        return static_cast<int>(owed);
    }
    m_dropped += owed - cap;
    start(now);
    return cap;
}
