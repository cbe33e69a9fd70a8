// The grid-keeping timer behind the trainers' ticks.
#include "ui/widgets/tick_timer.h"

#include <QTimerEvent>

#include <chrono>

namespace {

TickSchedule::Clock::duration Milliseconds(int ms)
{
    return std::chrono::milliseconds(ms);
}

}  // namespace

TickTimer::TickTimer(QObject* parent) : QTimer(parent)
{
    // The platform timer only wakes the loop; the schedule says how many ticks
    // are owed. Its deadlines lie on the same grid (or, once it has skipped a
    // late one, later), so its wake-ups owe a tick each, plus any missed.
    setTimerType(Qt::PreciseTimer);
    m_schedule.setInterval(Milliseconds(interval()), TickSchedule::Clock::now());
    m_activeNotifier = bindableActive().addNotifier([this] { followActive(); });
    m_intervalNotifier = bindableInterval().addNotifier([this] { followInterval(); });
}

void TickTimer::followActive()
{
    if (isActive())
        m_schedule.start(TickSchedule::Clock::now());
    else
        m_schedule.stop();
    ++m_restarts;
}

void TickTimer::followInterval()
{
    m_schedule.setInterval(Milliseconds(interval()), TickSchedule::Clock::now());
    ++m_restarts;
}

void TickTimer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId()) {
        QTimer::timerEvent(event);
        return;
    }
    // Each owed tick is one whole timeout; a handler that stops the timer or
    // changes its interval ends the catching up.
    const std::uint64_t grid = m_restarts;
    for (int owed = m_schedule.takeDue(TickSchedule::Clock::now()); owed > 0 && grid == m_restarts; --owed)
        QTimer::timerEvent(event);
}
