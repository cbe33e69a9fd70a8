#include "ui/error_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Range = ErrorSeries::Range;

// Lowest and highest of values[begin, end), by looking at every one.
Range bruteRange(const std::vector<double>& values, std::int64_t begin, std::int64_t end)
{
    const auto first = values.begin() + begin;
    const auto last = values.begin() + end;
    return {*std::min_element(first, last), *std::max_element(first, last)};
}

void expectSame(const Range& got, const Range& want, std::int64_t begin, std::int64_t end)
{
    SCOPED_TRACE("range [" + std::to_string(begin) + ", " + std::to_string(end) + ")");
    EXPECT_EQ(got.min, want.min);
    EXPECT_EQ(got.max, want.max);
}

// Values drawn from a handful of levels, so that ties are everywhere, or
// continuous ones, so that every extreme is unique.
std::vector<double> randomValues(std::size_t n, bool fewLevels, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> level(-3, 4);
    std::uniform_real_distribution<double> real(-1.0, 1.0);
    std::vector<double> v(n);
    for (auto& x : v)
        x = fewLevels ? level(rng) * 0.25 : real(rng);
    return v;
}

ErrorSeries seriesOf(const std::vector<double>& values)
{
    ErrorSeries s;
    for (double v : values)
        s.append(v);
    return s;
}

// Every power of two from 2 to 2^18 and its neighbours: the blocks of every
// level of the pyramid start at such positions.
std::vector<std::int64_t> blockEdges(std::int64_t n)
{
    std::vector<std::int64_t> edges;
    for (std::int64_t p = 2; p <= (std::int64_t{1} << 18); p *= 2)
        for (std::int64_t d : {-1, 0, 1})
            if (p + d > 0 && p + d < n)
                edges.push_back(p + d);
    return edges;
}

}  // namespace

// ---------------------------------------------------------------------------
// ChunkedArray

TEST(ChunkedArrayTest, GrowsAcrossChunksWithoutMovingElements)
{
    constexpr std::size_t n = 2 * ChunkedArray<double>::kChunkSize + 3;
    ChunkedArray<double> a;
    a.push_back(-1.0);
    const double* firstAddress = &a[0];
    for (std::size_t i = 1; i < n; ++i)
        a.push_back(static_cast<double>(i));

    ASSERT_EQ(a.size(), n);
    EXPECT_EQ(&a[0], firstAddress);
    EXPECT_EQ(a[0], -1.0);
    for (std::size_t i = 1; i < n; ++i)
        ASSERT_EQ(a[i], static_cast<double>(i)) << "at " << i;
    EXPECT_EQ(a.back(), static_cast<double>(n - 1));
    // Three chunks are in use; the report covers at least their elements.
    EXPECT_GE(a.allocatedBytes(), 3 * ChunkedArray<double>::kChunkSize * sizeof(double));
    EXPECT_LT(a.allocatedBytes(), 4 * ChunkedArray<double>::kChunkSize * sizeof(double));
}

TEST(ChunkedArrayTest, ClearFreesAllChunksAndAllowsReuse)
{
    ChunkedArray<double> a;
    for (std::size_t i = 0; i < ChunkedArray<double>::kChunkSize + 1; ++i)
        a.push_back(1.0);
    a.clear();
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.allocatedBytes(), 0u);

    a.push_back(7.0);
    a.push_back(8.0);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], 7.0);
    EXPECT_EQ(a[1], 8.0);
}

// ---------------------------------------------------------------------------
// ErrorSeries

TEST(ErrorSeriesTest, NumbersPointsFromZeroAfterClear)
{
    ErrorSeries s;
    for (int i = 0; i < 1000; ++i)
        s.append(0.5 + i);
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.size(), 0);

    s.append(2.0);
    s.append(1.5);
    s.append(1.0);
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s.at(0), 2.0);
    EXPECT_EQ(s.at(1), 1.5);
    EXPECT_EQ(s.at(2), 1.0);
    expectSame(s.range(0, 3), {1.0, 2.0}, 0, 3);
    expectSame(s.range(1, 2), {1.5, 1.5}, 1, 2);
}

TEST(ErrorSeriesTest, ClearThenReuseGivesFreshAnswers)
{
    // A large first life leaves a deep pyramid; none of it may leak into the
    // short second one (for instance a stale minimum from the old values).
    ErrorSeries s;
    for (double v : randomValues(300000, false, 1))
        s.append(v - 10.0);
    s.clear();
    EXPECT_EQ(s.allocatedBytes(), 0u);

    const std::vector<double> values = randomValues(5000, true, 2);
    for (double v : values)
        s.append(v);
    ASSERT_EQ(s.size(), 5000);
    std::mt19937_64 rng(3);
    for (int k = 0; k < 300; ++k) {
        std::uniform_int_distribution<std::int64_t> pos(0, 4999);
        const std::int64_t x = pos(rng), y = pos(rng);
        const std::int64_t b = std::min(x, y), e = std::max(x, y) + 1;
        expectSame(s.range(b, e), bruteRange(values, b, e), b, e);
    }
}

TEST(ErrorSeriesTest, FindsALoneExtremeWhereverItSits)
{
    // A flat series with one peak and one dip: a range that holds either must
    // report it, whether it falls in a partial block at either end, in a whole
    // block on some level, or right on a block edge.
    constexpr std::int64_t n = 40000;
    std::vector<std::int64_t> spots = blockEdges(n);
    spots.insert(spots.end(), {0, 1, n / 2 + 17, n - 2, n - 1});
    for (std::int64_t p : spots) {
        SCOPED_TRACE("peak at " + std::to_string(p));
        std::vector<double> values(n, 0.0);
        const std::int64_t dip = n - 1 - p;
        values[static_cast<std::size_t>(p)] = 1.0;
        if (dip != p)
            values[static_cast<std::size_t>(dip)] = -1.0;
        const ErrorSeries s = seriesOf(values);
        for (std::int64_t b : {std::int64_t{0}, p - 65, p - 1, p, p + 1, dip - 1, dip, dip + 1}) {
            for (std::int64_t e : {p, p + 1, p + 2, p + 64, dip, dip + 1, dip + 2, n}) {
                if (b < 0 || b >= e || e > n)
                    continue;
                expectSame(s.range(b, e), bruteRange(values, b, e), b, e);
            }
        }
        if (HasFailure())
            return;
    }
}

TEST(ErrorSeriesTest, RangeStaysRightWhileGrowing)
{
    // Queries between appends see the last, partly filled block of every
    // level, including the moments a level is added.
    std::vector<double> values = randomValues(4300, true, 4);
    ErrorSeries s;
    for (std::size_t k = 0; k < values.size(); ++k) {
        s.append(values[k]);
        const auto n = static_cast<std::int64_t>(k + 1);
        for (std::int64_t b : {std::int64_t{0}, n / 2, n - 1}) {
            expectSame(s.range(b, n), bruteRange(values, b, n), b, n);
        }
        if (HasFailure())
            return;
    }
}

class ErrorSeriesRangeTest : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(ErrorSeriesRangeTest, MatchesBruteForce)
{
    const std::int64_t n = GetParam();
    for (bool fewLevels : {true, false}) {
        SCOPED_TRACE(fewLevels ? "few levels" : "continuous");
        const std::vector<double> values =
            randomValues(static_cast<std::size_t>(n), fewLevels, static_cast<std::uint64_t>(n) * 2 + fewLevels);
        const ErrorSeries s = seriesOf(values);
        ASSERT_EQ(s.size(), n);

        std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
        if (n <= 130) {
            for (std::int64_t b = 0; b < n; ++b)
                for (std::int64_t e = b + 1; e <= n; ++e)
                    ranges.emplace_back(b, e);
        } else {
            ranges.emplace_back(0, n);
            // Ranges that start or end at, or one off, a block edge of each level.
            for (std::int64_t p : blockEdges(n)) {
                ranges.emplace_back(0, p);
                ranges.emplace_back(p, n);
                ranges.emplace_back(p - 1, p + 1);
            }
            std::mt19937_64 rng(static_cast<std::uint64_t>(n));
            std::uniform_int_distribution<std::int64_t> start(0, n - 1);
            // Lengths from inside one block up to spans over several levels.
            for (std::int64_t maxLength : {std::int64_t{63}, std::int64_t{200}, std::int64_t{10000}, n}) {
                std::uniform_int_distribution<std::int64_t> length(1, maxLength);
                for (int k = 0; k < 60; ++k) {
                    const std::int64_t b = start(rng);
                    ranges.emplace_back(b, std::min(n, b + length(rng)));
                }
            }
        }
        for (auto [b, e] : ranges) {
            expectSame(s.range(b, e), bruteRange(values, b, e), b, e);
            if (HasFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ErrorSeriesRangeTest,
                         ::testing::Values(1, 2, 63, 64, 65, 127, 128, 129, 513, 4095, 4096, 4097, 4161, 32769, 262143,
                                           262145, 300000),
                         [](const auto& info) { return std::string("n").append(std::to_string(info.param)); });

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
