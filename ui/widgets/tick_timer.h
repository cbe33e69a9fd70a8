// A timer whose ticks keep to a fixed grid of deadlines.
#pragma once

#include "ui/core/tick_schedule.h"

#include <QProperty>
#include <QTimer>

#include <cstdint>

// A QTimer (same signal, same controls) whose timeout follows a TickSchedule:
// a wake-up that comes late emits every owed tick, one after another, each a
// separate timeout, up to the schedule's cap. Starting it, stopping it and
// giving it a different interval restart the grid, however they are done.
class TickTimer : public QTimer {
    Q_OBJECT
public:
    explicit TickTimer(QObject* parent = nullptr);

    const TickSchedule& schedule() const { return m_schedule; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void followActive();
    void followInterval();

    TickSchedule m_schedule;
    std::uint64_t m_restarts = 0;  // grid restarts so far: a tick's handler may cause one
    QPropertyNotifier m_activeNotifier, m_intervalNotifier;
};
