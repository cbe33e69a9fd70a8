// The tick timers and the one clock that wakes them.
#include "ui/widgets/tick_timer.h"

#include "ui/widgets/next_frame.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

// The one wake-up source of every tick timer of the thread: a single-shot
// precise QTimer set, after each wake-up, for the earliest deadline of a
// running timer but no sooner than one grain after this wake-up. With 1 ms
// trainers the process then wakes every grain and runs the few ticks owed;
// with nothing running it does not wake at all.
class TickClock : public QObject {
public:
    // With both trainers at 1 ms, cpu_probe measured 0.039 of a core at 4 ms
    // and 0.033 at 8 (medians of three, against 0.053 with a wake-up per
    // tick). 8 ms it is: a tick is then at most 8 ms late, half the 16 ms
    // catch-up cap, and the labels and the chart still get new values twice
    // a display frame, of which the screen shows one.
    static constexpr std::chrono::milliseconds kGrain{8};
    // How early a display frame may run on a wake-up of the trainers.
    static constexpr std::chrono::milliseconds kFrameSlack{1};

    static TickClock& instance()
    {
        static thread_local TickClock clock;
        return clock;
    }

    void add(TickTimer* timer) { m_timers.push_back(timer); }
    void remove(TickTimer* timer)
    {
        m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
        reschedule();
    }

    // A timer started, stopped or changed its interval: the next wake-up may be another.
    void reschedule()
    {
        std::optional<TickSchedule::Clock::time_point> next;
        for (const TickTimer* timer : m_timers)
            if (const auto deadline = timer->m_schedule.nextDeadline())
                next = next ? std::min(*next, *deadline) : *deadline;
        if (!next) {
            m_wake.stop();
            return;
        }
        const auto now = TickSchedule::Clock::now();
        const auto at = m_woke ? std::max(*next, *m_woke + kGrain) : *next;
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(std::max(at - now, TickSchedule::Clock::duration::zero()));
        m_wake.start(static_cast<int>(wait.count()));
    }

private:
    TickClock()
    {
        m_wake.setSingleShot(true);
        m_wake.setTimerType(Qt::PreciseTimer);
        connect(&m_wake, &QTimer::timeout, this, &TickClock::wake);
    }

    void wake()
    {
        const auto now = TickSchedule::Clock::now();
        m_woke = now;
        // The timers as they are now: a handler may create or destroy one.
        const std::vector<TickTimer*> timers = m_timers;
        std::vector<TickSchedule*> schedules;
        std::vector<std::uint64_t> grids;
        for (TickTimer* timer : timers) {
            schedules.push_back(&timer->m_schedule);
            grids.push_back(timer->m_restarts);
        }
        // Each owed tick is one whole timeout; a handler that stops its timer or
        // changes its interval ends that timer's catching up.
        for (const DueTick& tick : TakeDueInOrder(schedules, now)) {
            TickTimer* timer = timers[tick.owner];
            if (std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end()
                && grids[tick.owner] == timer->m_restarts)
                emit timer->timeout();
        }
        // A display frame due about now is shown on this wake-up rather than
        // on one of its own a moment later.
        NextFrame::runIfDueBy(TickSchedule::Clock::now() + kFrameSlack);
        reschedule();
    }

    std::vector<TickTimer*> m_timers;
    QTimer m_wake;
    std::optional<TickSchedule::Clock::time_point> m_woke;  // the last wake-up
};

namespace {

TickSchedule::Clock::duration Milliseconds(int ms)
{
    return std::chrono::milliseconds(ms);
}

}  // namespace

TickTimer::TickTimer(QObject* parent) : QObject(parent)
{
#if defined(__EMSCRIPTEN__)
    // In a page the browser's own layout and compositing share the one thread
    // and hold a wake-up back by 16 to 64 ms now and then (headless Chromium,
    // both trainers at 1 ms: 96 % of the rate caught up with a 16 ms span, all
    // of it with 64 ms).
    m_schedule.setCatchUpSpan(std::chrono::milliseconds(64));
#endif
    m_schedule.setInterval(Milliseconds(m_interval), TickSchedule::Clock::now());
    TickClock::instance().add(this);
}

TickTimer::~TickTimer()
{
    TickClock::instance().remove(this);
}

void TickTimer::start()
{
    m_schedule.start(TickSchedule::Clock::now());
    ++m_restarts;
    TickClock::instance().reschedule();
    emit restarted();
}

void TickTimer::stop()
{
    if (!m_schedule.isRunning())
        return;
    m_schedule.stop();
    ++m_restarts;
    TickClock::instance().reschedule();
    emit restarted();
}

void TickTimer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    m_schedule.setInterval(Milliseconds(ms), TickSchedule::Clock::now());
    ++m_restarts;
    TickClock::instance().reschedule();
    emit restarted();
}
