// Tick rate over one-second windows.
#include "ui/core/tick_meter.h"

namespace {

constexpr auto kWindow = std::chrono::seconds(1);

double Seconds(TickMeter::Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

}  // namespace

void TickMeter::tick(Clock::time_point now)
{
    if (!m_started || now - m_lastTick > kWindow) {
        // First tick, or the first after a pause: start counting afresh.
        m_started = true;
        m_windowStart = now;
        m_count = 0;
        m_rate = 0;
    } else if (now - m_windowStart >= kWindow) {
        m_rate = static_cast<double>(m_count) / Seconds(now - m_windowStart);
        m_windowStart = now;
        m_count = 0;
    }
    ++m_count;
    m_lastTick = now;
}

double TickMeter::perSecond(Clock::time_point now) const
{
    if (!m_started || now - m_lastTick > kWindow)
        return 0;
    if (m_rate > 0)
        return m_rate;
    // Still in the first window: the rate so far.
    const double elapsed = Seconds(now - m_windowStart);
    return elapsed > 0 ? static_cast<double>(m_count) / elapsed : 0;
}
