// Work done once at the next display frame, however often it is asked for.
#pragma once

#include <chrono>
#include <functional>

// One display frame at 60 Hz: what changes faster than this is shown once per frame.
inline constexpr int kFrameMs = 16;

// Runs its task once at the next display frame: asking again while a run is
// pending changes nothing, so a value set a thousand times a second costs
// one run a frame. Every NextFrame of a thread waits on one clock, so that
// the labels and the chart that change together are painted, and sent to the
// screen, together: one paint a frame rather than one per widget. Frames are
// at least kFrameMs apart; the first after a pause runs at once.
class NextFrame {
public:
    // Meant to be a member of the object whose work `task` does: it stops
    // waiting when that object goes.
    explicit NextFrame(std::function<void()> task);
    ~NextFrame();
    NextFrame(const NextFrame&) = delete;
    NextFrame& operator=(const NextFrame&) = delete;

    void request();
    bool pending() const { return m_pending; }
    // Runs every pending task of the thread now, as the next frame would:
    // for a benchmark that counts frames rather than waiting for them.
    static void runPendingNow();
    // Runs the pending tasks if their frame is due by `at`: for a clock that
    // wakes the thread anyway, so that the frame needs no wake-up of its own.
    static void runIfDueBy(std::chrono::steady_clock::time_point at);

private:
    friend class FrameClock;

    std::function<void()> m_task;
    bool m_pending = false;
};
