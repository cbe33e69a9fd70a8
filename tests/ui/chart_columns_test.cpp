// The chart's pixel columns and the per-column envelope of a series.
#include "ui/core/chart_columns.h"

#include "random_series.h"
#include "ui/core/error_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// PlotColumns

namespace {

// round(i * (width - 1) / (n - 1)), halves up, in long double: exact enough
// for these sizes, since a quotient that is not a half is at least 1 / (2n)
// away from one.
int referenceColumn(std::int64_t i, std::int64_t n, int width)
{
    if (n == 1)
        return 0;
    const long double x = static_cast<long double>(i) * (width - 1) / static_cast<long double>(n - 1);
    return static_cast<int>(std::floor(x + 0.5L));
}

struct ColumnCase {
    std::int64_t n;
    int width;
};

std::string caseName(const ColumnCase& c)
{
    std::string name = "n";
    name += std::to_string(c.n);
    name += "_w";
    name += std::to_string(c.width);
    return name;
}

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << caseName(c);
}

}  // namespace

class PlotColumnsTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(PlotColumnsTest, MapsPointsEdgeToEdgeAndInvertsExactly)
{
    const auto [n, width] = GetParam();
    const PlotColumns columns(n, width);

    EXPECT_EQ(columns.columnOf(0), 0);
    EXPECT_EQ(columns.columnOf(n - 1), n == 1 ? 0 : width - 1);
    EXPECT_EQ(columns.firstIndexOf(0), 0);
    EXPECT_EQ(columns.firstIndexOf(width), n);

    // Every point (or a dense sample of a huge series, taken around each
    // column's first point) against the reference, in increasing order.
    std::vector<std::int64_t> probes;
    if (n <= 1'000'000) {
        probes.resize(static_cast<std::size_t>(n));
        std::iota(probes.begin(), probes.end(), std::int64_t{0});
    } else {
        for (int c = 0; c <= width; ++c) {
            const std::int64_t f = columns.firstIndexOf(c);
            for (std::int64_t d = -2; d <= 2; ++d)
                if (f + d >= 0 && f + d < n)
                    probes.push_back(f + d);
        }
        std::mt19937_64 rng(5);
        std::uniform_int_distribution<std::int64_t> any(0, n - 1);
        for (int k = 0; k < 10000; ++k)
            probes.push_back(any(rng));
        std::sort(probes.begin(), probes.end());
    }
    int previous = 0;
    for (std::int64_t i : probes) {
        const int c = columns.columnOf(i);
        ASSERT_EQ(c, referenceColumn(i, n, width)) << "point " << i;
        ASSERT_GE(c, previous) << "point " << i;
        previous = c;
    }

    // firstIndexOf(c) is the boundary: columnOf is below c just before it and
    // at least c from it on.
    std::int64_t before = 0;
    for (int c = 0; c <= width; ++c) {
        const std::int64_t f = columns.firstIndexOf(c);
        ASSERT_GE(f, before) << "column " << c;
        ASSERT_LE(f, n) << "column " << c;
        if (f < n) {
            ASSERT_GE(columns.columnOf(f), c) << "column " << c;
        }
        if (f > 0) {
            ASSERT_LT(columns.columnOf(f - 1), c) << "column " << c;
        }
        before = f;
    }
    // No point is skipped when there are at least as many columns as points.
    if (n <= width) {
        for (std::int64_t i = 1; i < n; ++i)
            ASSERT_GT(columns.columnOf(i), columns.columnOf(i - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlotColumnsTest,
                         ::testing::Values(ColumnCase{1, 2}, ColumnCase{1, 300}, ColumnCase{2, 2}, ColumnCase{2, 300},
                                           ColumnCase{3, 2}, ColumnCase{3, 4}, ColumnCase{7, 300}, ColumnCase{299, 300},
                                           ColumnCase{300, 300}, ColumnCase{301, 300}, ColumnCase{599, 300},
                                           ColumnCase{1000, 300}, ColumnCase{100000, 2}, ColumnCase{1000003, 1920},
                                           ColumnCase{1'000'000'000, 300}, ColumnCase{1'000'000'000, 3840},
                                           ColumnCase{1'000'000'000'000, 3840}),
                         [](const auto& info) { return caseName(info.param); });

// ---------------------------------------------------------------------------
// Envelope

namespace {

// Every point assigned to its column one by one; per column the first,
// lowest, highest and last value.
std::vector<ColumnEnvelope> bruteEnvelope(const std::vector<double>& values, int width)
{
    const auto n = static_cast<std::int64_t>(values.size());
    std::vector<ColumnEnvelope> out;
    const PlotColumns columns(n, width);
    for (std::int64_t i = 0; i < n; ++i) {
        const double v = values[static_cast<std::size_t>(i)];
        const int c = columns.columnOf(i);
        if (out.empty() || out.back().column != c) {
            out.push_back({c, v, v, v, v});
        } else {
            ColumnEnvelope& e = out.back();
            e.min = std::min(e.min, v);
            e.max = std::max(e.max, v);
            e.last = v;
        }
    }
    return out;
}

void expectSameEnvelope(const std::vector<ColumnEnvelope>& got, const std::vector<ColumnEnvelope>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        SCOPED_TRACE("entry " + std::to_string(k) + ", column " + std::to_string(want[k].column));
        EXPECT_EQ(got[k].column, want[k].column);
        EXPECT_EQ(got[k].first, want[k].first);
        EXPECT_EQ(got[k].min, want[k].min);
        EXPECT_EQ(got[k].max, want[k].max);
        EXPECT_EQ(got[k].last, want[k].last);
        if (::testing::Test::HasFailure())
            return;
    }
}

}  // namespace

TEST(EnvelopeTest, EmptySeriesGivesNothing)
{
    for (int width : {1, 2, 300})
        EXPECT_TRUE(Envelope(ErrorSeries{}, width).empty()) << "width " << width;
}

class EnvelopeTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(EnvelopeTest, MatchesBruteForce)
{
    const auto [n, width] = GetParam();
    for (bool fewLevels : {true, false}) {
        SCOPED_TRACE(fewLevels ? "few levels" : "continuous");
        const std::vector<double> values =
            randomValues(static_cast<std::size_t>(n), fewLevels, static_cast<std::uint64_t>(n + width));
        expectSameEnvelope(Envelope(seriesOf(values), width), bruteEnvelope(values, width));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EnvelopeTest,
                         ::testing::Values(ColumnCase{1, 1}, ColumnCase{1, 300}, ColumnCase{2, 2}, ColumnCase{2, 300},
                                           ColumnCase{5, 300}, ColumnCase{65, 64}, ColumnCase{299, 300},
                                           ColumnCase{300, 300}, ColumnCase{301, 300}, ColumnCase{1000, 1},
                                           ColumnCase{1000, 300}, ColumnCase{4097, 2}, ColumnCase{19200, 300},
                                           ColumnCase{300000, 300}, ColumnCase{300000, 1920}, ColumnCase{1000003, 2},
                                           ColumnCase{1000003, 7}, ColumnCase{1000003, 300}, ColumnCase{1000003, 1920}),
                         [](const auto& info) { return caseName(info.param); });

TEST(EnvelopeTest, StaysRightWhileGrowing)
{
    // The last column ends in the last, partly filled block of every level;
    // checked at every size early on, then around block edges and at a
    // stride that lands all over the blocks.
    const std::vector<double> values = randomValues(40000, false, 8);
    ErrorSeries s;
    for (std::size_t k = 0; k < values.size(); ++k) {
        s.append(values[k]);
        const std::size_t n = k + 1;
        const bool nearEdge = std::has_single_bit(n - 1) || std::has_single_bit(n) || std::has_single_bit(n + 1);
        if (n > 700 && !nearEdge && n % 211 != 0)
            continue;
        SCOPED_TRACE("n = " + std::to_string(n));
        const std::vector<double> prefix(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
        for (int width : {2, 7, 300}) {
            SCOPED_TRACE("width " + std::to_string(width));
            expectSameEnvelope(Envelope(s, width), bruteEnvelope(prefix, width));
        }
        if (HasFailure())
            return;
    }
}

TEST(EnvelopeTest, FollowsTheSeriesAfterClear)
{
    ErrorSeries s;
    for (double v : randomValues(300000, false, 6))
        s.append(v);
    s.clear();
    const std::vector<double> values = randomValues(20000, false, 7);
    for (double v : values)
        s.append(v);
    expectSameEnvelope(Envelope(s, 300), bruteEnvelope(values, 300));
}

TEST(EnvelopeTest, OfAStretchMatchesBruteForceOnThatStretch)
{
    // Stretches that start and end on and beside the blocks of every level,
    // narrower and wider than the plot, inside the series and touching either end.
    const std::vector<double> values = randomValues(1'000'003, false, 9);
    const ErrorSeries s = seriesOf(values);
    const auto n = static_cast<std::int64_t>(values.size());
    const struct {
        std::int64_t first, count;
    } stretches[] = {
        {0, 8},         {1, 150},       {63, 300},        {64, 301},   {65, 5000},
        {4095, 100000}, {4097, 262144}, {262143, 262146}, {333333, 8}, {500001, 299},
        {n - 8, 8},     {n - 150, 150}, {1, n - 1},       {0, n - 1},  {n - 100001, 100001},
    };
    for (const auto& [first, count] : stretches)
        for (int width : {7, 300, 1920}) {
            SCOPED_TRACE("points " + std::to_string(first) + " + " + std::to_string(count) + ", width "
                         + std::to_string(width));
            const std::vector<double> stretch(values.begin() + first, values.begin() + first + count);
            expectSameEnvelope(Envelope(s, first, count, width), bruteEnvelope(stretch, width));
            if (HasFailure())
                return;
        }
}
