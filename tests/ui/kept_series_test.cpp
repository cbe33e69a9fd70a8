// Kept copies of the chart's series, the first crossing of a threshold, the
// vertical scales and the table of curves: the Qt-free side of comparing runs.
#include "ui/core/chart_columns.h"
#include "ui/core/crossing.h"
#include "ui/core/curve_table.h"
#include "ui/core/error_series.h"
#include "ui/core/y_scale.h"

#include "random_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The envelope of values[first ..] up to the view's end, as the view of
// `count` points maps them onto `width` columns: by looking at every point.
std::vector<ColumnEnvelope> BruteEnvelope(const std::vector<double>& values, std::int64_t first, std::int64_t count,
                                          int width)
{
    std::vector<ColumnEnvelope> out;
    const PlotColumns columns(count, width);
    const auto end = std::min<std::int64_t>(first + count, static_cast<std::int64_t>(values.size()));
    for (std::int64_t i = first; i < end; ++i) {
        const double v = values[static_cast<std::size_t>(i)];
        const int c = columns.columnOf(i - first);
        if (out.empty() || out.back().column != c) {
            out.push_back({c, v, v, v, v});
        } else {
            out.back().min = std::min(out.back().min, v);
            out.back().max = std::max(out.back().max, v);
            out.back().last = v;
        }
    }
    return out;
}

bool SameEnvelope(const std::vector<ColumnEnvelope>& a, const std::vector<ColumnEnvelope>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ColumnEnvelope& x, const ColumnEnvelope& y) {
        return x.column == y.column && x.first == y.first && x.min == y.min && x.max == y.max && x.last == y.last;
    });
}

std::int64_t BruteFirstBelow(const std::vector<double>& values, double threshold, std::int64_t from)
{
    for (auto i = static_cast<std::size_t>(from); i < values.size(); ++i)
        if (values[i] < threshold)
            return static_cast<std::int64_t>(i);
    return -1;
}

}  // namespace

// A kept copy answers for the points it was taken with, while the series it
// came from goes on growing far beyond their extremes, and after it is cleared
// and refilled; keeping copies no point.
TEST(KeptSeriesTest, SeesItsOwnPointsWhateverTheLiveSeriesDoesAfterwards)
{
    for (const std::size_t n : {1, 63, 64, 65, 513, 4097, 65537, 300001}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const std::vector<double> values = randomValues(n, n % 2 == 0, n);
        ErrorSeries live = seriesOf(values);
        const std::size_t bytes = live.allocatedBytes();
        const ErrorSeries kept = live.kept();
        EXPECT_TRUE(kept.sharesStorageWith(live));
        EXPECT_EQ(live.allocatedBytes(), bytes);
        ASSERT_EQ(kept.size(), static_cast<std::int64_t>(n));

        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            const auto size = static_cast<std::int64_t>(n);
            for (const std::int64_t first : {std::int64_t{0}, size / 3, size - 1})
                for (const int width : {1, 7, 300}) {
                    const std::int64_t count = size - first;
                    EXPECT_TRUE(
                        SameEnvelope(Envelope(kept, first, count, width), BruteEnvelope(values, first, count, width)))
                        << "from " << first << ", width " << width;
                }
            const ErrorSeries::Range all = kept.range(0, size);
            EXPECT_EQ(all.min, *std::min_element(values.begin(), values.end()));
            EXPECT_EQ(all.max, *std::max_element(values.begin(), values.end()));
        };
        // Far outside the kept values, so that any of them leaking in shows.
        for (int k = 0; k < 200000; ++k)
            live.append(k % 2 == 0 ? 100.0 : -100.0);
        check("after the live series grew");
        live.clear();
        EXPECT_FALSE(live.sharesStorageWith(kept));
        for (int k = 0; k < 70000; ++k)
            live.append(50.0);
        check("after the live series was cleared and refilled");
    }
}

// A curve shorter than the view stops where its points do, mapped as the view maps them.
TEST(KeptSeriesTest, ShorterThanTheViewEndsWhereItsPointsDo)
{
    const std::vector<double> values = randomValues(100000, false, 3);
    const ErrorSeries s = seriesOf(values);
    const struct {
        std::int64_t first, count;
    } views[] = {{0, 100001}, {0, 3'000'000}, {99999, 8}, {50000, 200000}, {100000, 50}, {250000, 10}};
    for (const auto& [first, count] : views)
        for (const int width : {7, 300}) {
            EXPECT_TRUE(SameEnvelope(Envelope(s, first, count, width), BruteEnvelope(values, first, count, width)))
                << first << " + " << count << ", width " << width;
        }
}

TEST(CrossingTest, FindsTheFirstPointBelowTheThreshold)
{
    for (const std::size_t n : {1, 2, 64, 65, 1000, 70001}) {
        // A falling curve with noise, so that it dips under a threshold and back before staying there.
        std::vector<double> values = randomValues(n, false, n + 1);
        for (std::size_t i = 0; i < n; ++i)
            values[i] = 2.0 * std::exp(-8.0 * static_cast<double>(i) / static_cast<double>(n)) + 0.1 * values[i];
        const ErrorSeries s = seriesOf(values);
        for (const double threshold : {5.0, 0.5, 0.1, 0.05, 0.01, -1.0})
            for (const std::int64_t from : {std::int64_t{0}, static_cast<std::int64_t>(n / 2)})
                EXPECT_EQ(FirstBelow(s, threshold, from), BruteFirstBelow(values, threshold, from))
                    << "n " << n << ", threshold " << threshold << ", from " << from;
    }
}

TEST(CrossingTest, FollowsAGrowingSeriesAndStartsAfreshAfterAReset)
{
    const std::vector<double> values = randomValues(20000, false, 5);
    ErrorSeries s;
    Crossing crossing(-0.999);
    const std::int64_t crossed = BruteFirstBelow(values, -0.999, 0);
    ASSERT_GT(crossed, 100);
    for (std::size_t i = 0; i < values.size(); ++i) {
        s.append(values[i]);
        if (i % 37 == 0 || i + 1 == values.size()) {
            ASSERT_EQ(crossing.of(s), crossed <= static_cast<std::int64_t>(i) ? crossed : -1)
                << "after " << i + 1 << " points";
        }
    }
    s.clear();
    crossing.reset(0.5);
    EXPECT_EQ(crossing.of(s), -1);
    s.append(0.7);
    s.append(0.2);
    EXPECT_EQ(crossing.of(s), 1);
}

TEST(YScaleTest, FixedAxisIsZeroToThreeEveryHalfUnit)
{
    const YScale fixed = YScale::fixed();
    EXPECT_EQ(fixed.ticks(), (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3}));
    EXPECT_EQ(YScale::of(YAxisMode::Fitted, 1.0, 0.0), fixed) << "no points in view";
    EXPECT_EQ(fixed.fromTop(3.0), 0.0);
    EXPECT_EQ(fixed.fromTop(0.0), 1.0);
    // Far beyond either end, or not a number: half the axis past its edge.
    EXPECT_EQ(fixed.fromTop(1e300), -0.5);
    EXPECT_EQ(fixed.fromTop(-1e300), 1.5);
    EXPECT_EQ(fixed.fromTop(std::nan("")), 1.5);
}

TEST(YScaleTest, FittedAxisSpansThePointsInViewInRoundSteps)
{
    const struct {
        double min, max;
    } cases[] = {{0.0123, 0.0456}, {0.5, 3.9}, {1e-7, 3e-7}, {0.25, 0.25}, {0.0, 0.0}, {2.0, 2.0000001}, {0, 4}};
    for (const auto& [min, max] : cases) {
        SCOPED_TRACE(std::to_string(min) + " .. " + std::to_string(max));
        const YScale scale = YScale::fitted(min, max);
        const std::vector<double> ticks = scale.ticks();
        ASSERT_GE(ticks.size(), 2u);
        EXPECT_LE(ticks.size(), 7u);
        EXPECT_LE(scale.bottom(), min);
        EXPECT_GE(scale.top(), max);
        // The points fill the axis, not a corner of it.
        if (max - min > 1e-9) {
            EXPECT_GT((max - min) / (scale.top() - scale.bottom()), 0.3);
        }
        // Steps of 1, 2 or 5 times a power of ten, labelled exactly at the decimals given.
        const double step = ticks[1] - ticks[0];
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 || std::fabs(mantissa - 5) < 1e-6)
            << mantissa;
        const double unit = std::pow(10.0, -scale.decimals());
        for (const double t : ticks)
            EXPECT_NEAR(std::round(t / unit) * unit, t, unit * 1e-6);
        EXPECT_LE(scale.fromTop(max), scale.fromTop(min));
        EXPECT_GE(scale.fromTop(max), 0.0);
        EXPECT_LE(scale.fromTop(min), 1.0);
    }
}

TEST(YScaleTest, LogarithmicAxisSpansWholeDecadesAroundThePoints)
{
    const struct {
        double min, max, bottom, top;
    } cases[] = {
        {0.012, 2.1, 0.01, 10}, {0.5, 0.9, 0.1, 1}, {1e-9, 3.0, 1e-5, 10}, {0.0, 2.0, 1e-5, 10}, {1.0, 1.0, 0.1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " .. " + std::to_string(c.max));
        const YScale scale = YScale::log(c.min, c.max);
        EXPECT_DOUBLE_EQ(scale.bottom(), c.bottom);
        EXPECT_DOUBLE_EQ(scale.top(), c.top);
        const std::vector<double> ticks = scale.ticks();
        ASSERT_GE(ticks.size(), 2u);
        for (std::size_t k = 1; k < ticks.size(); ++k)
            EXPECT_DOUBLE_EQ(ticks[k] / ticks[k - 1], 10.0);
        // Each decade takes the same share of the axis.
        if (ticks.size() >= 3) {
            EXPECT_NEAR(scale.fromTop(scale.top() / 10) - scale.fromTop(scale.top()),
                        scale.fromTop(scale.top() / 100) - scale.fromTop(scale.top() / 10), 1e-12);
        }
    }
    // Zero has no place on a logarithmic axis: it falls below the bottom.
    EXPECT_GT(YScale::log(0.01, 2).fromTop(0.0), 1.0);
}

// Written a slice at a time, the table is the same text as written at once:
// a header, then the point number and each curve's value, empty past a
// curve's end, each value reading back as the very double.
TEST(CurveTableTest, SlicesMakeTheWholeTableOfTheVeryValues)
{
    std::vector<double> a = randomValues(1000, false, 11), b = randomValues(400, false, 12);
    a[3] = 0.1;
    a[4] = 1e-300;
    a[5] = 4.0;
    std::vector<CurveTable::Column> columns;
    columns.push_back({"Actual", seriesOf(a)});
    columns.push_back({"BP 0,50 · 1 ms", seriesOf(b)});
    for (const std::string separator : {".", ","}) {
        std::vector<CurveTable::Column> copy;
        copy.reserve(columns.size());
        for (const CurveTable::Column& c : columns)
            copy.push_back({c.name, c.series.kept()});
        const CurveTable table(std::move(copy), separator);
        ASSERT_EQ(table.rows(), 1000);
        std::string whole, sliced;
        table.writeHeader(whole);
        table.writeRows(0, table.rows(), whole);
        table.writeHeader(sliced);
        for (std::int64_t begin = 0; begin < table.rows(); begin += 37)
            table.writeRows(begin, std::min<std::int64_t>(begin + 37, table.rows()), sliced);
        EXPECT_EQ(sliced, whole);

        std::istringstream lines(whole);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "Punto\tActual\tBP 0,50 · 1 ms");
        for (std::size_t i = 0; std::getline(lines, line); ++i) {
            ASSERT_LE(line.size(), table.maxLineLength());
            std::vector<std::string> cells;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, '\t');)
                cells.push_back(cell);
            if (line.back() == '\t')
                cells.emplace_back();
            ASSERT_EQ(cells.size(), 3u) << line;
            EXPECT_EQ(cells[0], std::to_string(i));
            const auto read = [&](std::string cell) {
                std::replace(cell.begin(), cell.end(), separator[0], '.');
                return std::strtod(cell.c_str(), nullptr);
            };
            EXPECT_EQ(read(cells[1]), a[i]) << line;
            if (i < b.size())
                EXPECT_EQ(read(cells[2]), b[i]) << line;
            else
                EXPECT_EQ(cells[2], "") << line;
        }
        EXPECT_NE(whole.find(separator == "." ? "\t0.1\t" : "\t0,1\t"), std::string::npos);
    }
}
