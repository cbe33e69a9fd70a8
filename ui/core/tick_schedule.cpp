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
    const auto perSpan = (m_catchUpSpan + m_interval - Clock::duration(1)) / m_interval;
    return static_cast<int>(std::max<std::int64_t>(kMinCatchUp, perSpan));
}

int TickSchedule::takeDue(Clock::time_point now)
{
    std::vector<Clock::time_point> deadlines;
    return takeDue(now, deadlines);
}

std::optional<TickSchedule::Clock::time_point> TickSchedule::nextDeadline() const
{
    if (!m_running)
        return std::nullopt;
    if (m_interval <= Clock::duration::zero())
        return m_origin;
    return deadline(m_run + 1);
}

int TickSchedule::takeDue(Clock::time_point now, std::vector<Clock::time_point>& deadlines)
{
    if (!m_running || now < m_origin)
        return 0;
    if (m_interval <= Clock::duration::zero()) {
        deadlines.push_back(now);
        return 1;  // a zero interval ticks at every wake-up
    }
    const std::int64_t passed = (now - m_origin) / m_interval;
    const std::int64_t owed = passed - m_run;
    if (owed <= 0)
        return 0;
    const int cap = maxCatchUp();
    if (owed <= cap) {
        for (std::int64_t tick = m_run + 1; tick <= passed; ++tick)
            deadlines.push_back(deadline(tick));
        m_run = passed;
        return static_cast<int>(owed);
    }
    // A stall: the newest `cap` ticks of the grid run, each with its own
    // deadline, so that two stalled timers still take turns in deadline order;
    // the older ones are dropped and the grid starts again from now.
    m_dropped += owed - cap;
    for (std::int64_t tick = passed - cap + 1; tick <= passed; ++tick)
        deadlines.push_back(deadline(tick));
    start(now);
    return cap;
}

std::vector<DueTick> TakeDueInOrder(std::span<TickSchedule* const> schedules, TickSchedule::Clock::time_point now)
{
    std::vector<DueTick> due;
    std::vector<TickSchedule::Clock::time_point> deadlines;
    for (std::size_t owner = 0; owner < schedules.size(); ++owner) {
        deadlines.clear();
        schedules[owner]->takeDue(now, deadlines);
        for (const auto deadline : deadlines)
            due.push_back({owner, deadline});
    }
    // Stable: each schedule's own ticks, and ties, keep their order.
    std::stable_sort(due.begin(), due.end(),
                     [](const DueTick& a, const DueTick& b) { return a.deadline < b.deadline; });
    return due;
}
