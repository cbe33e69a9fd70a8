// The trainers' timers: ticks on a fixed grid of deadlines, all woken by one clock.
#pragma once

#include "ui/core/tick_schedule.h"

#include <QObject>

#include <cstdint>

// A timer with QTimer's controls and signal whose timeout follows a
// TickSchedule: a wake-up that comes late emits every owed tick, one after
// another, each a separate timeout, up to the schedule's cap. Starting it,
// stopping it and giving it a different interval restart the grid. All tick
// timers share one wake-up source, so that two trainers running together
// wake the process once per grain rather than once per tick, and their ticks
// run in the order of their deadlines as punctual timers would run them.
class TickTimer : public QObject {
    Q_OBJECT
public:
    explicit TickTimer(QObject* parent = nullptr);
    ~TickTimer() override;

    void start();
    void stop();
    bool isActive() const { return m_schedule.isRunning(); }
    // A different interval restarts a running timer's grid; the same one changes nothing.
    void setInterval(int ms);
    int interval() const { return m_interval; }
    // Deadlines are kept to the millisecond, as a precise QTimer keeps them.
    static Qt::TimerType timerType() { return Qt::PreciseTimer; }

    const TickSchedule& schedule() const { return m_schedule; }

signals:
    void timeout();
    // It was started or stopped, or took a different interval: its grid
    // begins again (or ends), before any tick of the new grid.
    void restarted();

private:
    friend class TickClock;

    TickSchedule m_schedule;
    int m_interval = 0;
    std::uint64_t m_restarts = 0;  // grid restarts so far: a tick's handler may cause one
};
