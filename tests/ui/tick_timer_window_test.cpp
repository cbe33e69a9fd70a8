// The trainers' timers in the real window: late wake-ups catch up whole ticks
// through the guard, a stall is capped, a new interval restarts the grid.
#include "form_fixture.h"

#include "ui/widgets/tick_timer.h"

#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <string>

namespace {

using TickTimerWindowTest = FormTest;

// Keeps the event loop away for `ms`, as a slow frame or a stall would, then
// lets it wake up once.
void HoldTheLoopThenWakeOnce(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
    QCoreApplication::processEvents();
}

TEST_F(TickTimerWindowTest, BothTrainersTickOnAGrid)
{
    for (const char* name : {"Timer1", "Timer2"}) {
        const auto* timer = qobject_cast<const TickTimer*>(form->findChild<TickTimer*>(QString::fromLatin1(name)));
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_FALSE(timer->schedule().isRunning()) << name;
    }
}

TEST_F(TickTimerWindowTest, LateWakeUpsRunTheOwedGenerationsWholeUpToAFrame)
{
    const auto* timer = qobject_cast<const TickTimer*>(form->Timer2);
    click(form->Button2);
    QSignalSpy all(form->Timer2, &TickTimer::timeout);
    QSignalSpy generations(form->Timer2, &TickTimer::timeout);
    click(form->SpeedButton2);
    ASSERT_TRUE(timer->schedule().isRunning());
    ASSERT_TRUE(waitFor([&] { return generations.count() >= 3; }));
    const int cap = timer->schedule().maxCatchUp();

    // Twelve milliseconds late, past the clock's 8 ms grain: the missed
    // generations run in the one wake-up.
    generations.clear();
    HoldTheLoopThenWakeOnce(12);
    EXPECT_GE(generations.count(), 11);
    EXPECT_LE(generations.count(), cap);

    // A stall: one frame's worth runs, the rest is dropped.
    const std::int64_t droppedBefore = timer->schedule().dropped();
    generations.clear();
    HoldTheLoopThenWakeOnce(100);
    EXPECT_EQ(generations.count(), cap);
    EXPECT_GT(timer->schedule().dropped(), droppedBefore);

    // Every tick was a whole generation: one point each, the cursor left at 5.
    click(form->SpeedButton2);
    EXPECT_FALSE(timer->schedule().isRunning());
    EXPECT_EQ(points(), all.count());
    EXPECT_EQ(state.net.patternCursor, 5);
}

TEST_F(TickTimerWindowTest, FailingCaughtUpTicksEachGoThroughTheGuard)
{
    click(form->Button1);
    slide(form->TrackBar1, 1);
    state.net.u0 = -1e6;
    QSignalSpy ticks(form->Timer1, &TickTimer::timeout);
    click(form->SpeedButton1);
    ASSERT_TRUE(waitFor([&] { return form->errorBox()->isVisible(); }));

    // Sixteen failing ticks in one wake-up: each ends in the guard, the one
    // box stays, and the timer keeps running.
    ticks.clear();
    HoldTheLoopThenWakeOnce(100);
    EXPECT_EQ(ticks.count(), qobject_cast<const TickTimer*>(form->Timer1)->schedule().maxCatchUp());
    EXPECT_EQ(form->findChildren<QMessageBox*>().size(), 1);
    EXPECT_TRUE(form->errorBox()->isVisible());
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(points(), 0);
    form->errorBox()->accept();
}

TEST_F(TickTimerWindowTest, TwoTrainersAt1msRunInDeadlineOrderAfterALateWakeUp)
{
    click(form->Button1);
    click(form->Button2);
    slide(form->TrackBar1, 1);
    std::string order;  // one letter a tick: b for backpropagation, g for a generation
    QObject::connect(form->Timer1, &TickTimer::timeout, [&] { order += 'b'; });
    QObject::connect(form->Timer2, &TickTimer::timeout, [&] { order += 'g'; });
    click(form->SpeedButton1);
    click(form->SpeedButton2);
    ASSERT_TRUE(waitFor([&] { return order.find('g') != std::string::npos; }));

    // Twelve milliseconds late: both grids owe about twelve ticks, which run
    // alternately, as two punctual timers' ticks would have come, not one
    // timer's all before the other's.
    order.clear();
    HoldTheLoopThenWakeOnce(12);
    const auto count = [&](char c) { return std::count(order.begin(), order.end(), c); };
    EXPECT_GE(count('b'), 8) << order;
    EXPECT_GE(count('g'), 8) << order;
    int repeats = 0;
    for (std::size_t i = 1; i < order.size(); ++i)
        repeats += order[i] == order[i - 1] ? 1 : 0;
    // The two grids start a click apart: at most their ends may double up.
    EXPECT_LE(repeats, 2) << order;
    click(form->SpeedButton1);
    click(form->SpeedButton2);
}

TEST_F(TickTimerWindowTest, ADifferentIntervalRestartsTheGrid)
{
    click(form->Button1);
    slide(form->TrackBar1, 1);
    QSignalSpy ticks(form->Timer1, &TickTimer::timeout);
    click(form->SpeedButton1);
    ASSERT_TRUE(waitFor([&] { return ticks.count() >= 2; }));

    // The next tick comes one full new interval after the change: nothing is
    // owed from the old grid, however late the loop wakes.
    form->TrackBar1->setValue(300);
    ASSERT_EQ(form->Timer1->interval(), 300);
    ticks.clear();
    HoldTheLoopThenWakeOnce(50);
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_TRUE(form->Timer1->isActive());

    click(form->SpeedButton1);
    EXPECT_FALSE(qobject_cast<const TickTimer*>(form->Timer1)->schedule().isRunning());
    HoldTheLoopThenWakeOnce(350);
    EXPECT_EQ(ticks.count(), 0);
}

}  // namespace
