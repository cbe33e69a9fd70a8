// Tick rate over one-second windows.
#include "ui/core/tick_meter.h"

#include <algorithm>

namespace {

constexpr auto kWindow = std::chrono::seconds(1);

double Seconds(TickMeter::Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

}  // namespace

void TickMeter::restart(Clock::duration interval, Clock::time_point now)
{
    // The timer's grid begins at `now`: the time to its first tick counts.
    m_started = true;
    m_windowStart = now;
    m_lastTick = now;
    m_pause = std::max<Clock::duration>(kWindow, 2 * interval);
    m_count = 0;
    m_rate = 0;
}

void TickMeter::tick(Clock::time_point now)
{
    if (!m_started || now - m_lastTick > m_pause) {
        // First tick, or the first after a pause: counting starts from here.
        m_started = true;
        m_windowStart = now;
        m_lastTick = now;
        m_count = 0;
        m_rate = 0;
        return;
    }
    ++m_count;
    m_lastTick = now;
    if (now - m_windowStart >= kWindow) {
        m_rate = static_cast<double>(m_count) / Seconds(now - m_windowStart);
        m_windowStart = now;
        m_count = 0;
    }
}

double TickMeter::perSecond(Clock::time_point now) const
{
    if (!m_started || now - m_lastTick > m_pause)
        return 0;
    if (m_rate > 0)
        return m_rate;
    // Still in the first window: the ticks so far over the time they took.
    const double elapsed = Seconds(m_lastTick - m_windowStart);
    return m_count > 0 && elapsed > 0 ? static_cast<double>(m_count) / elapsed : 0;
}
