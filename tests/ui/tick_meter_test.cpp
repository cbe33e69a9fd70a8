// The tick rate meter behind the timers' hover texts.
#include "ui/core/tick_meter.h"

#include <gtest/gtest.h>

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

}  // namespace
