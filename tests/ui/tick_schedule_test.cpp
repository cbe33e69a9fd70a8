// The tick grid on a fake clock: on time, late, stalled, restarted, stopped.
#include "ui/core/tick_schedule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = TickSchedule::Clock;

// The fake clock: a fixed start plus whatever the test says.
const Clock::time_point kT0 = Clock::time_point{} + 1000s;

TickSchedule Running(Clock::duration interval)
{
    TickSchedule schedule;
    schedule.setInterval(interval, kT0);
    schedule.start(kT0);
    return schedule;
}

// Wake-ups at the given times after kT0, and the ticks each one owes.
struct WakeCase {
    std::string name;
    Clock::duration interval;
    std::vector<Clock::duration> wakes;
    std::vector<int> owed;
    std::int64_t dropped;
};

void PrintTo(const WakeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TickScheduleWakes : public testing::TestWithParam<WakeCase> {};

TEST_P(TickScheduleWakes, OweTheDeadlinesPassed)
{
    const WakeCase& c = GetParam();
    TickSchedule schedule = Running(c.interval);
    std::vector<int> owed;
    for (const Clock::duration wake : c.wakes)
        owed.push_back(schedule.takeDue(kT0 + wake));
    EXPECT_EQ(owed, c.owed);
    EXPECT_EQ(schedule.dropped(), c.dropped);
}

INSTANTIATE_TEST_SUITE_P(
    FakeClock, TickScheduleWakes,
    testing::Values(
        WakeCase{"OnTime", 1ms, {1ms, 2ms, 3ms}, {1, 1, 1}, 0},
        WakeCase{"EarlyWakeOwesNothing", 10ms, {9ms, 10ms, 19999us, 20ms}, {0, 1, 0, 1}, 0},
        // A wake-up 3.5 intervals late runs the three missed ticks; the grid
        // stays where it was, so the next deadline is still at 4 intervals.
        WakeCase{"LateWakeCatchesUpOnTheGrid", 2ms, {7ms, 7900us, 8ms}, {3, 0, 1}, 0},
        WakeCase{"LateWakesAlongTheWay", 1ms, {1500us, 3100us, 3200us, 6ms}, {1, 2, 0, 3}, 0},
        // A frame's worth (16 ticks at 1 ms) is caught up; past that the
        // older ticks are dropped and the grid restarts from the wake-up.
        WakeCase{"SixteenLateTicksStillCatchUp", 1ms, {16ms, 17ms}, {16, 1}, 0},
        WakeCase{
            "LongStallRunsTheCapAndDropsTheRest", 1ms, {1000ms, 1000500us, 1001ms, 1002ms}, {16, 0, 1, 1}, 1000 - 16},
        WakeCase{"StallRestartsTheGridFromTheWakeUp", 5ms, {103ms, 107ms, 108ms}, {4, 0, 1}, 20 - 4},
        WakeCase{"SlowTimerCatchesUpTwo", 200ms, {450ms, 650ms, 1400ms, 1550ms}, {2, 1, 2, 0}, 2}),
    [](const testing::TestParamInfo<WakeCase>& info) { return info.param.name; });

TEST(TickSchedule, CatchesUpAFrameOfTicksAndAtLeastTwo)
{
    const std::pair<Clock::duration, int> cases[] = {
        {1ms, 16}, {2ms, 8}, {3ms, 6}, {5ms, 4}, {10ms, 2}, {16ms, 2}, {200ms, 2}, {1000ms, 2},
    };
    for (const auto& [interval, cap] : cases)
        EXPECT_EQ(Running(interval).maxCatchUp(), cap) << interval.count() << " ns";
}

TEST(TickSchedule, CatchesUpTheSpanItIsGiven)
{
    const std::pair<Clock::duration, int> cases[] = {{1ms, 64}, {3ms, 22}, {16ms, 4}, {64ms, 2}, {200ms, 2}};
    for (const auto& [interval, cap] : cases) {
        TickSchedule schedule = Running(interval);
        schedule.setCatchUpSpan(64ms);
        EXPECT_EQ(schedule.maxCatchUp(), cap) << interval.count() << " ns";
    }
    // A wake-up 100 ms late at 1 ms runs 64 ticks and drops the other 36.
    TickSchedule schedule = Running(1ms);
    schedule.setCatchUpSpan(64ms);
    EXPECT_EQ(schedule.takeDue(kT0 + 100ms), 64);
    EXPECT_EQ(schedule.dropped(), 36);
}

TEST(TickSchedule, ADifferentIntervalRestartsTheGrid)
{
    TickSchedule schedule = Running(1ms);
    EXPECT_EQ(schedule.takeDue(kT0 + 3ms), 3);
    schedule.setInterval(350ms, kT0 + 3500us);
    // One full new interval after the change, not after the start.
    EXPECT_EQ(schedule.takeDue(kT0 + 350ms), 0);
    EXPECT_EQ(schedule.takeDue(kT0 + 353ms), 0);
    EXPECT_EQ(schedule.takeDue(kT0 + 353500us), 1);
    EXPECT_EQ(schedule.dropped(), 0);
}

TEST(TickSchedule, TheSameIntervalChangesNothing)
{
    TickSchedule schedule = Running(200ms);
    schedule.setInterval(200ms, kT0 + 150ms);
    EXPECT_EQ(schedule.takeDue(kT0 + 200ms), 1);
}

TEST(TickSchedule, StoppedOwesNothingAndStartsAfresh)
{
    TickSchedule schedule = Running(1ms);
    EXPECT_EQ(schedule.takeDue(kT0 + 2ms), 2);
    schedule.stop();
    EXPECT_FALSE(schedule.isRunning());
    EXPECT_EQ(schedule.takeDue(kT0 + 50ms), 0);
    // An interval set while stopped takes effect at the next start.
    schedule.setInterval(10ms, kT0 + 60ms);
    EXPECT_EQ(schedule.takeDue(kT0 + 80ms), 0);
    schedule.start(kT0 + 100ms);
    EXPECT_TRUE(schedule.isRunning());
    EXPECT_EQ(schedule.takeDue(kT0 + 109ms), 0);
    EXPECT_EQ(schedule.takeDue(kT0 + 110ms), 1);
    EXPECT_EQ(schedule.dropped(), 0);
}

TEST(TickSchedule, StartingAgainRestartsTheGrid)
{
    TickSchedule schedule = Running(10ms);
    schedule.start(kT0 + 15ms);
    EXPECT_EQ(schedule.takeDue(kT0 + 20ms), 0);
    EXPECT_EQ(schedule.takeDue(kT0 + 25ms), 1);
}

TEST(TickSchedule, ZeroIntervalTicksAtEveryWakeUp)
{
    TickSchedule schedule = Running(0ms);
    EXPECT_EQ(schedule.takeDue(kT0), 1);
    EXPECT_EQ(schedule.takeDue(kT0), 1);
}

// The ticks of several schedules at one wake-up, as owner:milliseconds after kT0.
std::string Order(std::vector<TickSchedule*> schedules, Clock::duration at)
{
    std::string order;
    for (const DueTick& tick : TakeDueInOrder(schedules, kT0 + at)) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tick.deadline - kT0).count();
        if (!order.empty())
            order += ' ';
        order += std::to_string(tick.owner);
        order += ':';
        order += std::to_string(ms);
    }
    return order;
}

TEST(TickScheduleOrder, TwoGridsInterleaveByDeadlineAndTiesKeepTheirOrder)
{
    TickSchedule two = Running(2ms), three = Running(3ms);
    EXPECT_EQ(Order({&two, &three}, 7ms), "0:2 1:3 0:4 0:6 1:6");
    // The next wake-up owes only what came due since.
    EXPECT_EQ(Order({&two, &three}, 9ms), "0:8 1:9");
    EXPECT_EQ(two.nextDeadline(), kT0 + 10ms);
    EXPECT_EQ(three.nextDeadline(), kT0 + 12ms);
}

TEST(TickScheduleOrder, StartsStopsAndNewIntervalsBetweenWakeUps)
{
    TickSchedule one = Running(1ms), four = Running(4ms);
    EXPECT_EQ(Order({&one, &four}, 2ms), "0:1 0:2");
    // Stopped between wake-ups: nothing more; started again: a new grid.
    one.stop();
    EXPECT_EQ(one.nextDeadline(), std::nullopt);
    EXPECT_EQ(Order({&one, &four}, 4ms), "1:4");
    one.start(kT0 + 5ms);
    four.setInterval(2ms, kT0 + 5ms);  // restarts its grid
    EXPECT_EQ(Order({&one, &four}, 8ms), "0:6 0:7 1:7 0:8");
    EXPECT_EQ(Order({&one, &four}, 8ms), "");
}

TEST(TickScheduleOrder, AStallRunsEachSchedulesNewestTicksInDeadlineOrder)
{
    TickSchedule one = Running(1ms), five = Running(5ms);
    // 100 ms late: one runs its cap of 16 ticks, five its cap of 16 ms of
    // ticks; the newest of each grid, taking turns as punctual timers would.
    std::string want;
    for (int ms = 85; ms <= 100; ++ms) {
        want += (want.empty() ? "0:" : " 0:") + std::to_string(ms);
        if (ms % 5 == 0)
            want += " 1:" + std::to_string(ms);
    }
    EXPECT_EQ(Order({&one, &five}, 100ms), want);
    EXPECT_GT(one.dropped(), 0);
    EXPECT_GT(five.dropped(), 0);
    // Both grids start again from the wake-up.
    EXPECT_EQ(one.nextDeadline(), kT0 + 101ms);
    EXPECT_EQ(five.nextDeadline(), kT0 + 105ms);
}

}  // namespace
