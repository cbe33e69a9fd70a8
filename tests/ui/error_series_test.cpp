#include "ui/error_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Extremes = ErrorSeries::Extremes;

// First, lowest, highest, last of values[begin, end), ties to the first index.
Extremes bruteExtremes(const std::vector<double>& values, std::int64_t begin, std::int64_t end)
{
    Extremes e{begin, begin, begin, end - 1};
    for (std::int64_t i = begin + 1; i < end; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (values[u] < values[static_cast<std::size_t>(e.min)]) e.min = i;
        if (values[u] > values[static_cast<std::size_t>(e.max)]) e.max = i;
    }
    return e;
}

void expectSame(const Extremes& got, const Extremes& want, std::int64_t begin, std::int64_t end)
{
    SCOPED_TRACE("range [" + std::to_string(begin) + ", " + std::to_string(end) + ")");
    EXPECT_EQ(got.first, want.first);
    EXPECT_EQ(got.min, want.min);
    EXPECT_EQ(got.max, want.max);
    EXPECT_EQ(got.last, want.last);
}

// Values drawn from a handful of levels, so that ties are everywhere, or
// continuous ones, so that every extreme is unique.
std::vector<double> randomValues(std::size_t n, bool fewLevels, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> level(-3, 4);
    std::uniform_real_distribution<double> real(-1.0, 1.0);
    std::vector<double> v(n);
    for (auto& x : v) x = fewLevels ? level(rng) * 0.25 : real(rng);
    return v;
}

ErrorSeries seriesOf(const std::vector<double>& values)
{
    ErrorSeries s;
    for (double v : values) s.append(v);
    return s;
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
    for (std::size_t i = 1; i < n; ++i) a.push_back(static_cast<double>(i));

    ASSERT_EQ(a.size(), n);
    EXPECT_EQ(&a[0], firstAddress);
    EXPECT_EQ(a[0], -1.0);
    for (std::size_t i = 1; i < n; ++i) ASSERT_EQ(a[i], static_cast<double>(i)) << "at " << i;
    EXPECT_EQ(a.back(), static_cast<double>(n - 1));
    // Three chunks are in use; the report covers at least their elements.
    EXPECT_GE(a.allocatedBytes(), 3 * ChunkedArray<double>::kChunkSize * sizeof(double));
    EXPECT_LT(a.allocatedBytes(), 4 * ChunkedArray<double>::kChunkSize * sizeof(double));
}

TEST(ChunkedArrayTest, ClearFreesAllChunksAndAllowsReuse)
{
    ChunkedArray<double> a;
    for (std::size_t i = 0; i < ChunkedArray<double>::kChunkSize + 1; ++i) a.push_back(1.0);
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
    for (int i = 0; i < 1000; ++i) s.append(0.5 + i);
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
    expectSame(s.extremes(0, 3), {0, 2, 0, 2}, 0, 3);
}

TEST(ErrorSeriesTest, ClearThenReuseGivesFreshAnswers)
{
    // A large first life leaves a deep pyramid; none of it may leak into the
    // short second one (for instance a stale minimum from the old values).
    ErrorSeries s;
    for (double v : randomValues(300000, false, 1)) s.append(v - 10.0);
    s.clear();
    EXPECT_EQ(s.allocatedBytes(), 0u);

    const std::vector<double> values = randomValues(5000, true, 2);
    for (double v : values) s.append(v);
    ASSERT_EQ(s.size(), 5000);
    std::mt19937_64 rng(3);
    for (int k = 0; k < 300; ++k) {
        std::uniform_int_distribution<std::int64_t> pos(0, 4999);
        const std::int64_t x = pos(rng), y = pos(rng);
        const std::int64_t b = std::min(x, y), e = std::max(x, y) + 1;
        expectSame(s.extremes(b, e), bruteExtremes(values, b, e), b, e);
    }
}

TEST(ErrorSeriesTest, TiesGoToTheFirstIndex)
{
    struct Case {
        const char* name;
        std::vector<double> values;
        std::int64_t begin, end;
        Extremes want;
    };
    // Values filled at index positions; the rest of a 10000-point series is 0.
    auto withSpikes = [](std::vector<std::pair<std::size_t, double>> spikes) {
        std::vector<double> v(10000, 0.0);
        for (auto [i, y] : spikes) v[i] = y;
        return v;
    };
    const std::vector<Case> cases = {
        {"constant series", std::vector<double>(10000, 0.25), 0, 10000, {0, 0, 0, 9999}},
        {"constant, inner range", std::vector<double>(10000, 0.25), 137, 9000, {137, 137, 137, 8999}},
        // Equal extremes in different level-0 blocks, the earlier in a partial one.
        {"min in partial and full block", withSpikes({{10, -1.0}, {200, -1.0}}), 5, 9000, {5, 10, 5, 8999}},
        // Equal extremes in different level-1 blocks, both reached via the pyramid.
        {"max in two level-1 blocks", withSpikes({{4096 + 77, 3.0}, {2 * 4096 + 5, 3.0}}), 0, 10000,
         {0, 0, 4096 + 77, 9999}},
        // Equal minima at the right end of a range, one found through a level-0
        // entry and one as a plain value past the last whole block.
        {"min in the two right-hand runs", withSpikes({{9000, -1.0}, {9990, -1.0}}), 0, 10000,
         {0, 9000, 0, 9999}},
        {"max in the middle and at the end", withSpikes({{5000, 1.0}, {9990, 1.0}}), 0, 10000,
         {0, 0, 5000, 9999}},
        // Two equal values inside one block: the descent must stop at the first.
        {"two in one block", withSpikes({{64 * 9 + 40, -2.0}, {64 * 9 + 41, -2.0}, {64 * 9 + 3, 5.0}}), 0,
         10000, {0, 64 * 9 + 40, 64 * 9 + 3, 9999}},
        // -0.0 and 0.0 compare equal, so the first of them is the minimum.
        {"signed zeros", withSpikes({{0, 1.0}, {100, -0.0}}), 0, 10000, {0, 1, 0, 9999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ErrorSeries s = seriesOf(c.values);
        expectSame(s.extremes(c.begin, c.end), c.want, c.begin, c.end);
        expectSame(s.extremes(c.begin, c.end), bruteExtremes(c.values, c.begin, c.end), c.begin, c.end);
    }
}

TEST(ErrorSeriesTest, ExtremesStayRightWhileGrowing)
{
    // Queries between appends see the last, partly filled block of every level,
    // including the moments a level is added (65 and 4097 points).
    std::vector<double> values = randomValues(4300, true, 4);
    ErrorSeries s;
    for (std::size_t k = 0; k < values.size(); ++k) {
        s.append(values[k]);
        const auto n = static_cast<std::int64_t>(k + 1);
        for (std::int64_t b : {std::int64_t{0}, n / 2, n - 1}) {
            expectSame(s.extremes(b, n), bruteExtremes(values, b, n), b, n);
        }
        if (HasFailure()) return;
    }
}

class ErrorSeriesExtremesTest : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(ErrorSeriesExtremesTest, MatchesBruteForce)
{
    const std::int64_t n = GetParam();
    for (bool fewLevels : {true, false}) {
        SCOPED_TRACE(fewLevels ? "few levels" : "continuous");
        const std::vector<double> values = randomValues(static_cast<std::size_t>(n), fewLevels,
                                                        static_cast<std::uint64_t>(n) * 2 + fewLevels);
        const ErrorSeries s = seriesOf(values);
        ASSERT_EQ(s.size(), n);

        std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
        if (n <= 130) {
            for (std::int64_t b = 0; b < n; ++b)
                for (std::int64_t e = b + 1; e <= n; ++e) ranges.emplace_back(b, e);
        } else {
            ranges.emplace_back(0, n);
            // Ranges that start or end at, or one off, a block edge of each level.
            for (std::int64_t edge : {std::int64_t{64}, std::int64_t{4096}, std::int64_t{262144}}) {
                for (std::int64_t d : {-1, 0, 1}) {
                    const std::int64_t p = edge + d;
                    if (p <= 0 || p >= n) continue;
                    ranges.emplace_back(0, p);
                    ranges.emplace_back(p, n);
                    ranges.emplace_back(p - 1, p + 1);
                }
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
            expectSame(s.extremes(b, e), bruteExtremes(values, b, e), b, e);
            if (HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ErrorSeriesExtremesTest,
                         ::testing::Values(1, 2, 63, 64, 65, 127, 128, 129, 4095, 4096, 4097, 4161, 262143,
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
    if (n == 1) return 0;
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
                if (f + d >= 0 && f + d < n) probes.push_back(f + d);
        }
        std::mt19937_64 rng(5);
        std::uniform_int_distribution<std::int64_t> any(0, n - 1);
        for (int k = 0; k < 10000; ++k) probes.push_back(any(rng));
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
        for (std::int64_t i = 1; i < n; ++i) ASSERT_GT(columns.columnOf(i), columns.columnOf(i - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlotColumnsTest,
                         ::testing::Values(ColumnCase{1, 2}, ColumnCase{1, 300}, ColumnCase{2, 2},
                                           ColumnCase{2, 300}, ColumnCase{3, 2}, ColumnCase{3, 4},
                                           ColumnCase{7, 300}, ColumnCase{299, 300}, ColumnCase{300, 300},
                                           ColumnCase{301, 300}, ColumnCase{599, 300}, ColumnCase{1000, 300},
                                           ColumnCase{100000, 2}, ColumnCase{1000003, 1920},
                                           ColumnCase{1'000'000'000, 300}, ColumnCase{1'000'000'000, 3840},
                                           ColumnCase{1'000'000'000'000, 3840}),
                         [](const auto& info) { return caseName(info.param); });

// ---------------------------------------------------------------------------
// EnvelopeIndices

namespace {

// Per column, by scanning every point: first, min, max, last, sorted, no repeats.
std::vector<std::int64_t> bruteEnvelope(const std::vector<double>& values, int width)
{
    const auto n = static_cast<std::int64_t>(values.size());
    std::vector<std::int64_t> out;
    if (n == 0) return out;
    const PlotColumns columns(n, width);
    std::int64_t i = 0;
    while (i < n) {
        const int c = columns.columnOf(i);
        std::int64_t e = i;
        while (e < n && columns.columnOf(e) == c) ++e;
        const Extremes x = bruteExtremes(values, i, e);
        std::vector<std::int64_t> picked = {x.first, x.min, x.max, x.last};
        std::sort(picked.begin(), picked.end());
        picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
        out.insert(out.end(), picked.begin(), picked.end());
        i = e;
    }
    return out;
}

}  // namespace

TEST(EnvelopeIndicesTest, EmptySeriesGivesNothing)
{
    EXPECT_TRUE(EnvelopeIndices(ErrorSeries{}, 300).empty());
}

class EnvelopeIndicesTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(EnvelopeIndicesTest, MatchesBruteForce)
{
    const auto [n, width] = GetParam();
    for (bool fewLevels : {true, false}) {
        SCOPED_TRACE(fewLevels ? "few levels" : "continuous");
        const std::vector<double> values =
            randomValues(static_cast<std::size_t>(n), fewLevels, static_cast<std::uint64_t>(n + width));
        const std::vector<std::int64_t> got = EnvelopeIndices(seriesOf(values), width);
        ASSERT_EQ(got, bruteEnvelope(values, width));
        for (std::size_t k = 1; k < got.size(); ++k) ASSERT_LT(got[k - 1], got[k]);
        if (n <= width) EXPECT_EQ(got.size(), static_cast<std::size_t>(n)) << "every point is kept";
        else EXPECT_LE(got.size(), 4 * static_cast<std::size_t>(width));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EnvelopeIndicesTest,
                         ::testing::Values(ColumnCase{1, 300}, ColumnCase{2, 2}, ColumnCase{2, 300},
                                           ColumnCase{5, 300}, ColumnCase{65, 64}, ColumnCase{299, 300},
                                           ColumnCase{300, 300}, ColumnCase{301, 300}, ColumnCase{1000, 300},
                                           ColumnCase{4097, 2}, ColumnCase{300000, 300},
                                           ColumnCase{300000, 1920}),
                         [](const auto& info) { return caseName(info.param); });

TEST(EnvelopeIndicesTest, FollowsTheSeriesAfterClear)
{
    ErrorSeries s;
    for (double v : randomValues(300000, false, 6)) s.append(v);
    s.clear();
    const std::vector<double> values = randomValues(20000, false, 7);
    for (double v : values) s.append(v);
    EXPECT_EQ(EnvelopeIndices(s, 300), bruteEnvelope(values, 300));
}
