// The one display-frame clock of a thread's NextFrames.
#include "ui/widgets/next_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

// Frames one display frame apart: a task asked for runs at the first frame
// due, one frame after the one before, or at once after a pause; every task
// asked for by then runs in that frame, in the order asked. A frame is run by
// a trainers' clock wake-up that comes when it is due, so that a process that
// ticks and paints wakes once for both; a timer runs it otherwise, a moment
// after it is due.
class FrameClock : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    static FrameClock& instance()
    {
        static thread_local FrameClock clock;
        return clock;
    }

    void add(NextFrame* frame)
    {
        m_waiting.push_back(frame);
        if (m_timer.isActive())
            return;
        const auto now = Clock::now();
        m_due = m_last ? std::max(now, *m_last + kFrame) : now;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_due - now) + kLeeway;
        m_timer.start(static_cast<int>(wait.count()));
    }

    void runIfDueBy(Clock::time_point at)
    {
        if (!m_waiting.empty() && m_due <= at)
            run();
    }

    void remove(NextFrame* frame)
    {
        m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), frame), m_waiting.end());
        // One that is yet to run in this frame is skipped.
        std::replace(m_running.begin(), m_running.end(), frame, static_cast<NextFrame*>(nullptr));
        if (m_waiting.empty())
            m_timer.stop();
    }

    void run()
    {
        // Nothing to run, or asked for from within a task.
        if (m_waiting.empty() || !m_running.empty())
            return;
        m_timer.stop();
        m_last = Clock::now();
        // A task that asks again, for itself or another, is served at the next frame.
        m_running.swap(m_waiting);
        // A task that destroys a NextFrame yet to run nulls its entry (remove()).
        for (NextFrame*& entry : m_running) {
            NextFrame* frame = std::exchange(entry, nullptr);
            if (!frame)
                continue;
            frame->m_pending = false;
            frame->m_task();
        }
        m_running.clear();
        // What the tasks changed is painted now, before another timer (a
        // trainer's tick) changes what they showed: the paint shows the frame
        // they worked out, and only the parts they marked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }

private:
    static constexpr std::chrono::milliseconds kFrame{kFrameMs};
    // How long the timer leaves for a wake-up of the trainers to run a frame due.
    static constexpr std::chrono::milliseconds kLeeway{2};

    FrameClock()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &FrameClock::run);
    }

    QTimer m_timer;
    Clock::time_point m_due;                  // when the waiting tasks' frame is due
    std::optional<Clock::time_point> m_last;  // when the last frame ran
    std::vector<NextFrame*> m_waiting;        // asked for, in the order asked
    std::vector<NextFrame*> m_running;        // this frame's, while they run
};

NextFrame::NextFrame(std::function<void()> task) : m_task(std::move(task))
{
}

NextFrame::~NextFrame()
{
    if (m_pending)
        FrameClock::instance().remove(this);
}

void NextFrame::request()
{
    if (m_pending)
        return;
    m_pending = true;
    FrameClock::instance().add(this);
}

void NextFrame::runPendingNow()
{
    FrameClock::instance().run();
}

void NextFrame::runIfDueBy(std::chrono::steady_clock::time_point at)
{
    FrameClock::instance().runIfDueBy(at);
}
