// The one display-frame clock of a thread's NextFrames.
#include "ui/widgets/next_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

// A single-shot timer started by the first request after a frame and fired
// one frame later: every task asked for in between runs then, in the order
// asked, within one timer event.
class FrameClock : public QObject {
public:
    static FrameClock& instance()
    {
        static thread_local FrameClock clock;
        return clock;
    }

    void add(NextFrame* frame)
    {
        m_waiting.push_back(frame);
        if (!m_timer.isActive())
            m_timer.start();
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
        if (!m_running.empty())  // asked for from within a task
            return;
        m_timer.stop();
        // A task that asks again, for itself or another, is served at the next frame.
        m_running.swap(m_waiting);
        for (std::size_t i = 0; i < m_running.size(); ++i) {
            NextFrame* frame = std::exchange(m_running[i], nullptr);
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
    FrameClock()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kFrameMs);
        connect(&m_timer, &QTimer::timeout, this, &FrameClock::run);
    }

    QTimer m_timer;
    std::vector<NextFrame*> m_waiting;  // asked for, in the order asked
    std::vector<NextFrame*> m_running;  // this frame's, while they run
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
