// Work done once at the next display frame, however often it is asked for.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// One display frame at 60 Hz: what changes faster than this is shown once per frame.
inline constexpr int kFrameMs = 16;

// Runs its task once at the next display frame: asking again while a run is
// pending changes nothing, so a value set a thousand times a second costs
// one run a frame.
class NextFrame {
public:
    NextFrame(QObject* owner, std::function<void()> task)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kFrameMs);
        QObject::connect(&m_timer, &QTimer::timeout, owner, std::move(task));
    }

    void request()
    {
        if (!m_timer.isActive())
            m_timer.start();
    }
    bool pending() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
