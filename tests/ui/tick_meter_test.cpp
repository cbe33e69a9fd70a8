// The tick rate meter behind the timers' hover texts.
#include "ui/core/tick_meter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

TEST(TickMeter, CountsTicksPerSecondAndStopsWithThem)
{
    TickMeter meter;
    const auto t0 = TickMeter::Clock::time_point{} + 100s;
    EXPECT_EQ(meter.perSecond(t0), 0.0);
    for (int i = 0; i <= 500; ++i)
        meter.tick(t0 + i * 2ms);  // 500 per second
    EXPECT_NEAR(meter.perSecond(t0 + 1001ms), 500.0, 1.0);
    for (int i = 1; i <= 1000; ++i)
        meter.tick(t0 + 1000ms + i * 1ms);  // then 1000 per second
    EXPECT_NEAR(meter.perSecond(t0 + 2001ms), 1000.0, 2.0);
    EXPECT_EQ(meter.perSecond(t0 + 3500ms), 0.0);  // no tick for over a second
    meter.tick(t0 + 10s);
    meter.tick(t0 + 10s + 10ms);
    EXPECT_NEAR(meter.perSecond(t0 + 10s + 20ms), 100.0, 1.0);  // a fresh start after the pause
}

// After a restart only the new interval's ticks count, from the moment the
// grid began; a slow timer reads its rate between ticks too.
TEST(TickMeter, ARestartForgetsTheOldRate)
{
    TickMeter meter;
    const auto t0 = TickMeter::Clock::time_point{} + 100s;
    for (int i = 0; i <= 1500; ++i)
        meter.tick(t0 + i * 1ms);
    ASSERT_NEAR(meter.perSecond(t0 + 1500ms), 1000.0, 2.0);

    const struct {
        const char* name;
        std::chrono::microseconds interval, late;  // the timer's interval, how late each tick comes
        int burst;                                 // ticks run together at one wake-up
    } cases[] = {
        {"1000 ms, slightly late", 1000ms, 400us, 1},
        {"100 ms, on time", 100ms, 0us, 1},
        {"1 ms, four at a wake-up", 1ms, 0us, 4},
    };
    for (const auto& c : cases) {
        const auto start = t0 + 2s;
        meter.restart(c.interval, start);
        EXPECT_EQ(meter.perSecond(start), 0.0) << c.name;
        EXPECT_EQ(meter.perSecond(start + c.interval / 2), 0.0) << c.name << ": nothing measured yet";
        const double want = 1e6 / static_cast<double>(c.interval.count());
        for (int k = 1; k <= 3000 / std::max(1, static_cast<int>(c.interval.count() / 1000)); k += c.burst) {
            const auto wake = start + (k + c.burst - 1) * c.interval + c.late;
            for (int b = 0; b < c.burst; ++b)
                meter.tick(wake);
            // Just before the next wake-up, as well as just after this one.
            for (const auto at : {wake, wake + c.burst * c.interval - 1us})
                ASSERT_NEAR(meter.perSecond(at), want, want * 0.01) << c.name << ", tick " << k;
        }
    }
}

}  // namespace
