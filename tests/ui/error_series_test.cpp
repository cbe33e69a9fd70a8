#include "ui/core/error_series.h"

#include "random_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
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
// Run envelopes

namespace {

// The first, lowest, highest and last value of every run, by looking at every point.
void expectBruteRuns(const std::vector<double>& values, const std::vector<std::int64_t>& edges,
                     const std::vector<ErrorSeries::RunEnvelope>& got)
{
    ASSERT_EQ(got.size(), edges.size() - 1);
    for (std::size_t j = 0; j < got.size(); ++j) {
        const std::int64_t b = edges[j], e = edges[j + 1];
        SCOPED_TRACE("run [" + std::to_string(b) + ", " + std::to_string(e) + ")");
        const Range want = bruteRange(values, b, e);
        EXPECT_EQ(got[j].first, values[static_cast<std::size_t>(b)]);
        EXPECT_EQ(got[j].min, want.min);
        EXPECT_EQ(got[j].max, want.max);
        EXPECT_EQ(got[j].last, values[static_cast<std::size_t>(e - 1)]);
        if (::testing::Test::HasFailure())
            return;
    }
}

}  // namespace

TEST(RunEnvelopesTest, NoRunGivesNothing)
{
    const ErrorSeries s = seriesOf(randomValues(100, false, 10));
    std::vector<ErrorSeries::RunEnvelope> out{{1, 1, 1, 1}};
    s.runEnvelopes({}, out);
    EXPECT_TRUE(out.empty());
    const std::vector<std::int64_t> one{5};
    s.runEnvelopes(one, out);
    EXPECT_TRUE(out.empty());
}

TEST(RunEnvelopesTest, RunsOfOneLengthMatchBruteForce)
{
    // Lengths inside a block, on a block of each tier and beside one, from
    // starts on and beside block edges, up to the end of the series.
    const std::vector<double> values = randomValues(300'001, false, 11);
    const ErrorSeries s = seriesOf(values);
    const auto n = static_cast<std::int64_t>(values.size());
    std::vector<ErrorSeries::RunEnvelope> got;
    for (const std::int64_t length : {1, 2, 63, 64, 65, 511, 512, 513, 4096, 40'000})
        for (const std::int64_t start : {0, 1, 63, 64, 4095, 4097, 262'143}) {
            SCOPED_TRACE("runs of " + std::to_string(length) + " from " + std::to_string(start));
            std::vector<std::int64_t> edges{start};
            while (edges.size() < 60 && edges.back() + length <= n)
                edges.push_back(edges.back() + length);
            if (edges.size() < 60 && edges.back() < n)
                edges.push_back(n);
            s.runEnvelopes(edges, got);
            expectBruteRuns(values, edges, got);
            if (HasFailure())
                return;
        }
}

TEST(RunEnvelopesTest, RunsOfMixedLengthsMatchBruteForce)
{
    const std::vector<double> values = randomValues(100'000, true, 12);
    const ErrorSeries s = seriesOf(values);
    const auto n = static_cast<std::int64_t>(values.size());
    std::mt19937_64 rng(13);
    std::vector<ErrorSeries::RunEnvelope> got;
    for (const std::int64_t maxLength : {3, 100, 5000}) {
        SCOPED_TRACE("lengths up to " + std::to_string(maxLength));
        std::uniform_int_distribution<std::int64_t> length(1, maxLength);
        std::vector<std::int64_t> edges{length(rng)};
        while (edges.back() < n)
            edges.push_back(std::min(n, edges.back() + length(rng)));
        s.runEnvelopes(edges, got);
        expectBruteRuns(values, edges, got);
    }
}

namespace {

// Equal runs of `length` from `start` on, the last one cut at `stop`.
std::vector<std::int64_t> equalRuns(std::int64_t start, std::int64_t length, std::int64_t stop)
{
    std::vector<std::int64_t> edges{start};
    while (edges.back() + length <= stop)
        edges.push_back(edges.back() + length);
    if (edges.back() < stop)
        edges.push_back(stop);
    return edges;
}

struct SeriesShape {
    const char* name;
    double (*value)(std::int64_t i);
};

// Shapes whose runs have their extremes at their ends (falling, rising), at
// random places (noise), tied everywhere (steps), next to edges (teeth), or
// infinite at a few points.
const SeriesShape kShapes[] = {
    {"falling", [](std::int64_t i) { return 1.0 / (1.0 + 1e-3 * static_cast<double>(i)); }},
    {"rising", [](std::int64_t i) { return 1e-3 * static_cast<double>(i); }},
    {"noise", [](std::int64_t i) { return static_cast<double>((i * 2654435761) % 1000003) / 1000003.0; }},
    {"steps", [](std::int64_t i) { return static_cast<double>((i / 700) % 3); }},
    {"teeth", [](std::int64_t i) { return static_cast<double>(i % 4099) - static_cast<double>(i % 517); }},
    {"infinite",
     [](std::int64_t i) {
         constexpr double inf = std::numeric_limits<double>::infinity();
         return i % 65'537 == 4'097 ? inf : i % 32'771 == 513 ? -inf : 0.5;
     }},
};

std::vector<double> valuesOf(const SeriesShape& shape, std::int64_t n)
{
    std::vector<double> values(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        values[static_cast<std::size_t>(i)] = shape.value(i);
    return values;
}

}  // namespace

TEST(RunEnvelopesTest, EveryShapeMatchesBruteForce)
{
    // Runs shorter and longer than the entries of every tier, from starts on
    // and beside block edges, up to the series' end or one short of it; the
    // series ends inside a partly filled block on every tier.
    constexpr std::int64_t n = 300'001;
    std::vector<ErrorSeries::RunEnvelope> got;
    for (const SeriesShape& shape : kShapes) {
        const std::vector<double> values = valuesOf(shape, n);
        const ErrorSeries s = seriesOf(values);
        for (const std::int64_t length : {64, 65, 511, 512, 4'095, 4'097, 32'773, 40'000, 262'147})
            for (const std::int64_t start : {0, 1, 4'096, 32'767})
                for (const std::int64_t stop : {n, n - 1, start + 8 * length + 3}) {
                    SCOPED_TRACE(std::string(shape.name) + ": runs of " + std::to_string(length) + " from "
                                 + std::to_string(start) + " to " + std::to_string(stop));
                    if (stop > n || stop - start < length)
                        continue;
                    const std::vector<std::int64_t> edges = equalRuns(start, length, stop);
                    s.runEnvelopes(edges, got);
                    expectBruteRuns(values, edges, got);
                    if (HasFailure())
                        return;
                }
    }
}

TEST(RunEnvelopesTest, KeptCopySeesNoLaterPoint)
{
    // Points far outside the kept ones are appended after the copy is taken:
    // the blocks around its end then hold them, and none may reach its runs.
    const std::vector<double> values = valuesOf(kShapes[0], 200'003);
    for (const std::int64_t keptSize : {200'003, 196'608, 163'841, 4'160}) {
        SCOPED_TRACE("kept at " + std::to_string(keptSize));
        ErrorSeries live;
        for (std::int64_t i = 0; i < keptSize; ++i)
            live.append(values[static_cast<std::size_t>(i)]);
        const ErrorSeries kept = live.kept();
        for (int i = 0; i < 70'000; ++i)
            live.append(i % 2 ? 1e9 : -1e9);
        std::vector<ErrorSeries::RunEnvelope> got;
        for (const std::int64_t length : {64, 100, 4'096, 5'000, 40'000})
            for (const std::int64_t start : {std::int64_t{0}, keptSize - 2 * length - 1}) {
                SCOPED_TRACE("runs of " + std::to_string(length) + " from " + std::to_string(start));
                if (start < 0)
                    continue;
                const std::vector<std::int64_t> edges = equalRuns(start, length, keptSize);
                kept.runEnvelopes(edges, got);
                expectBruteRuns(values, edges, got);
                if (HasFailure())
                    return;
            }
    }
}

TEST(RunEnvelopesTest, FindsALoneExtremeBesideEveryEdge)
{
    // A flat series with one peak and one dip next to each other: whichever
    // run holds them must report them, wherever they sit against its edges
    // and the blocks of every tier.
    constexpr std::int64_t n = 300'001;
    std::vector<ErrorSeries::RunEnvelope> got;
    for (const std::int64_t length : {100, 200, 4'096, 9'000, 40'000, 262'147})
        for (const std::int64_t start : {0, 4'096, 32'767}) {
            const std::vector<std::int64_t> edges = equalRuns(start, length, n);
            for (const std::int64_t edge : {edges[1], edges[edges.size() / 2]})
                for (const std::int64_t d : {-4'097, -513, -65, -2, -1, 0, 1, 64, 512, 4'096, 32'768}) {
                    const std::int64_t p = edge + d;
                    if (p < 0 || p + 1 >= n)
                        continue;
                    SCOPED_TRACE("runs of " + std::to_string(length) + " from " + std::to_string(start)
                                 + ", extremes at " + std::to_string(p));
                    std::vector<double> values(static_cast<std::size_t>(n), 0.0);
                    values[static_cast<std::size_t>(p)] = 1.0;
                    values[static_cast<std::size_t>(p + 1)] = -1.0;
                    const ErrorSeries s = seriesOf(values);
                    s.runEnvelopes(edges, got);
                    expectBruteRuns(values, edges, got);
                    if (HasFailure())
                        return;
                }
        }
}
