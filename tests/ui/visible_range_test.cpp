// The chart's view: zoom at a point, clamping, follow against stay, clear.
#include "ui/core/visible_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// A fresh view over points 0 to n - 1, showing all of them.
VisibleRange RangeOf(std::int64_t n)
{
    VisibleRange range;
    range.setCount(n);
    return range;
}

// Both ends are inclusive, so 600 to 850 is 251 points. Not meant for an empty range.
void ExpectShows(const VisibleRange& range, std::int64_t first, std::int64_t last)
{
    EXPECT_EQ(range.first(), first);
    EXPECT_EQ(range.last(), last);
    EXPECT_EQ(range.size(), last - first + 1);
}

TEST(VisibleRangeTest, FullSpanGrowsWithTheSeries)
{
    VisibleRange range;
    EXPECT_TRUE(range.isFull());
    EXPECT_EQ(range.size(), 0);
    // A view at full span must widen with each new count rather than keep its old width.
    for (const std::int64_t n : {1, 2, 1000, 3'400'000}) {
        range.setCount(n);
        EXPECT_TRUE(range.isFull());
        ExpectShows(range, 0, n - 1);
    }
}

TEST(VisibleRangeTest, ZoomKeepsTheAnchorWhereItIsOnScreen)
{
    VisibleRange range = RangeOf(1001);
    // The span 1000 / 4 = 250, and 80 % of it lies left of the anchor: 800 - 200 = 600.
    range.zoom(4, 800);  // 800 is at 80 % of 0 .. 1000
    EXPECT_FALSE(range.isFull());
    EXPECT_DOUBLE_EQ(range.span(), 250);
    EXPECT_DOUBLE_EQ(range.firstX() + 0.8 * range.span(), 800);
    ExpectShows(range, 600, 850);

    // Doubling the span to 500 around 600 would give 600 to 1100. The view is shifted, not cut, so
    // it keeps its width.
    range.zoom(0.5, 600);  // out again around the left edge, pushed back inside the series
    ExpectShows(range, 500, 1000);
    range.zoom(0.5, 1000);
    EXPECT_TRUE(range.isFull()) << "as wide as the series is the full span";
}

// Forty steps of an eighth of a notch equal five whole notches. Rounding the view to whole points
// at each step would let errors build up and break this.
TEST(VisibleRangeTest, SmallStepsAddUpToWholeNotches)
{
    VisibleRange fine = RangeOf(100'000), coarse = RangeOf(100'000);
    for (int k = 0; k < 8 * 5; ++k)
        fine.zoom(std::pow(1.25, 1.0 / 8), 30'000);
    coarse.zoom(std::pow(1.25, 5), 30'000);
    EXPECT_NEAR(fine.span(), coarse.span(), 1e-6);
    EXPECT_EQ(fine.first(), coarse.first());
    EXPECT_EQ(fine.last(), coarse.last());
}

TEST(VisibleRangeTest, NeverNarrowerThanAHandfulNorOutsideTheSeries)
{
    VisibleRange range = RangeOf(1'000'000);
    // Unlimited, this factor would leave a span of about 0.001. The fractional anchor checks that
    // its nearest point stays in view.
    range.zoom(1e9, 500'000.4);
    EXPECT_EQ(range.size(), VisibleRange::kMinPoints);
    EXPECT_LE(range.first(), 500'000);
    EXPECT_GE(range.last(), 500'000);

    // Panning past either end stops there with the width unchanged.
    range.pan(-2e6);
    ExpectShows(range, 0, VisibleRange::kMinPoints - 1);
    range.pan(5e6);
    ExpectShows(range, 1'000'000 - VisibleRange::kMinPoints, 999'999);

    // Fewer points than the narrowest view: nothing to zoom into.
    VisibleRange few = RangeOf(VisibleRange::kMinPoints);
    few.zoom(10, 3);
    EXPECT_TRUE(few.isFull());
    VisibleRange one = RangeOf(1);
    // A single point has a span of zero, which zooming must survive.
    one.zoom(10, 0);
    ExpectShows(one, 0, 0);
}

TEST(VisibleRangeTest, FollowsTheNewestPointsOrStaysInThePast)
{
    VisibleRange following = RangeOf(10'001);
    // Anchored at the right edge, the view still ends at the newest point, and that makes it
    // follow: 500 more points move both ends by 500.
    following.zoom(10, 10'000);
    ExpectShows(following, 9'000, 10'000);
    following.setCount(10'501);
    ExpectShows(following, 9'500, 10'500);

    VisibleRange staying = RangeOf(10'000);
    staying.zoom(10, 5'000);
    // Read back instead of written out, as the span is 9999 / 10 = 999.9 and the ends are not
    // whole.
    const std::int64_t first = staying.first(), last = staying.last();
    staying.setCount(20'000);
    ExpectShows(staying, first, last);

    // Panned back to the newest point it follows again; End jumps there.
    staying.pan(1e9);
    // The pan was stopped at the last point, 19,999, so ten more points carry the view to 20,009.
    staying.setCount(20'010);
    EXPECT_EQ(staying.last(), 20'009);
    staying.pan(-5'000);
    staying.showNewest();
    EXPECT_EQ(staying.last(), 20'009);
    EXPECT_EQ(staying.size(), last - first + 1);

    // Panning the full span goes nowhere.
    VisibleRange full = RangeOf(500);
    full.pan(-100);
    EXPECT_TRUE(full.isFull());
}

TEST(VisibleRangeTest, ClearReturnsToTheFullSpan)
{
    VisibleRange range = RangeOf(5000);
    range.zoom(50, 100);
    range.clear();
    EXPECT_TRUE(range.isFull());
    EXPECT_EQ(range.count(), 0);
    EXPECT_EQ(range.size(), 0);
    // A zoom that outlived clear() would show here as a view not covering all three points.
    range.setCount(3);
    ExpectShows(range, 0, 2);
}

}  // namespace
