// The program's random source: range, spread and reseeding.
#include "model/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(RandomSource, DrawsStayInTheirRangesAndCoverThem)
{
    ClockRandomSource random;
    std::array<int, 40> seen{};
    double lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::int32_t n = random.UniformInt(40);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 40);
        ++seen[static_cast<std::size_t>(n)];
        const double r = random.UniformReal();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    for (const int count : seen)
        EXPECT_GT(count, 350);  // 500 expected for each value
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
    EXPECT_EQ(random.UniformInt(1), 0);
}

TEST(RandomSource, IsNotSeededAtStartUp)
{
    // Two fresh generators give the same sequence until one is reseeded.
    ClockRandomSource a, b;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.UniformReal(), b.UniformReal());
    a.Seed(12345);
    b.Seed(12345);
    EXPECT_EQ(a.UniformInt(1000), b.UniformInt(1000));
}

TEST(RandomSource, ReseedFromClockChangesTheSequence)
{
    ClockRandomSource fresh, reseeded;
    reseeded.ReseedFromClock();
    std::vector<double> a, b;
    for (int i = 0; i < 4; ++i) {
        a.push_back(fresh.UniformReal());
        b.push_back(reseeded.UniformReal());
    }
    // Equal only if the clock read exactly midnight, when the seed is 0 too.
    EXPECT_NE(a, b);
}

}  // namespace
