// The chart's model and its views without Qt: several views follow one model,
// each with its own range; the legend, the crossings, the axis modes and the
// event marks' places.
#include "ui/core/chart_columns.h"
#include "ui/core/chart_model.h"
#include "ui/core/chart_viewport.h"
#include "ui/core/event_places.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Change = ChartModel::Change;

TEST(ChartModelTest, EveryViewFollowsTheModelWithARangeOfItsOwn)
{
    ChartModel model;
    std::vector<Change> heardA, heardB;
    ChartViewport a(model, [&](Change c) { heardA.push_back(c); });
    ChartViewport b(model, [&](Change c) { heardB.push_back(c); });
    for (int i = 0; i < 100; ++i)
        model.append(1.0 - i / 100.0);
    EXPECT_EQ(heardA.size(), 100u);
    EXPECT_EQ(heardB, heardA);
    EXPECT_EQ(a.range().count(), 100);
    EXPECT_EQ(b.range().last(), 99);

    // Zoomed into the newest points, one view slides along; the other still spans them all.
    a.zoomCentre(4);
    a.showNewest();
    const std::int64_t width = a.range().size();
    model.append(0.5);
    EXPECT_EQ(a.range().last(), 100);
    EXPECT_EQ(a.range().size(), width);
    EXPECT_TRUE(b.range().isFull());
    EXPECT_EQ(b.range().size(), 101);

    // A kept curve outlives the clear and holds the span; dropped, a view past the live points goes back to all.
    model.keepCurve();
    model.clear();
    EXPECT_TRUE(a.range().isFull()) << "a clear shows every point again";
    EXPECT_EQ(a.range().count(), 101);
    for (int i = 0; i < 10; ++i)
        model.append(2.0);
    a.zoomCentre(2);
    a.panBySpan(10);  // to the kept curve's end, past the live points
    ASSERT_GE(a.range().first(), 10);
    model.removeKeptCurves();
    EXPECT_TRUE(a.range().isFull());
    EXPECT_EQ(a.range().count(), 10);
    EXPECT_EQ(heardA.back(), Change::CurvesRemoved);

    // A view that goes stops hearing: the other keeps following.
    {
        ChartViewport c(model, {});
        EXPECT_EQ(c.range().count(), 10);
    }
    model.append(1.0);
    EXPECT_EQ(b.range().count(), 11);
}

TEST(ChartModelTest, LegendAndCrossingsTellEveryCurveOnceShown)
{
    ChartModel model;
    ChartViewport view(model, {});
    for (const double y : {0.9, 0.5, 0.08, 0.3})
        model.append(y);
    EXPECT_FALSE(model.showsCrossings());
    EXPECT_TRUE(model.legend().empty());
    EXPECT_TRUE(model.crossingsIn(0, 4).empty());

    // Named and counted as the live curve is when kept.
    model.setCurveName([] { return std::string("AG 3 genes"); });
    model.setCurveUnit([] { return CurveUnit::Generations; });
    model.keepCurve();
    model.setCurveUnit([] { return CurveUnit::Mixed; });
    model.append(0.04);
    using Line = ChartModel::LegendLine;
    using enum CurveUnit;
    EXPECT_EQ(model.legend(), (std::vector<Line>{{"Actual", 5, 2, -1, Mixed}, {"AG 3 genes", 4, 2, 0, Generations}}));
    model.setCrossingThreshold(0.05);
    EXPECT_EQ(model.legend(), (std::vector<Line>{{"Actual", 5, 4, -1, Mixed}, {"AG 3 genes", 4, -1, 0, Generations}}));
    const std::vector<ChartModel::CrossingMark> marks = model.crossingsIn(0, 5);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].point, 4);
    EXPECT_EQ(marks[0].colour, -1);
    EXPECT_TRUE(model.crossingsIn(0, 4).empty()) << "the crossing out of view";

    // Kept curves take the first colour no other shows; the oldest goes past four.
    for (int k = 0; k < 4; ++k)
        model.keepCurve();
    std::vector<std::size_t> colours;
    for (const KeptCurve& curve : model.keptCurves().curves())
        colours.push_back(curve.colour);
    EXPECT_EQ(colours, (std::vector<std::size_t>{1, 2, 3, 0}));
}

TEST(ChartModelTest, EveryAxisModeIsARowOfOneTable)
{
    ASSERT_GE(YAxisModes().size(), 3u);
    EXPECT_EQ(YAxisModes().front().mode, YAxisMode::Fixed) << "the chart's at start";
    ChartModel model;
    EXPECT_EQ(model.yAxisMode(), YAxisModes().front().mode);
    for (const double y : {0.02, 0.04, 0.5})
        model.append(y);
    model.keepCurve();
    model.clear();
    model.append(0.03);
    for (const YAxisModeInfo& info : YAxisModes()) {
        SCOPED_TRACE(info.menuText);
        EXPECT_EQ(&YAxisModeOf(info.mode), &info);
        model.setYAxisMode(info.mode);
        // The points in view of every curve, the kept one's too.
        const YScale scale = model.scaleOf(0, 3);
        EXPECT_EQ(scale, info.followsView ? info.scale(0.02, 0.5) : info.scale(0, 0));
        EXPECT_EQ(model.scaleOf(5, 3), YScale::fixed()) << "no points in view";
    }
}

// The places of the events as the marks had them, event by event: the oracle.
std::vector<EventPlace> PlacesOneByOne(const RunEvents& events, const VisibleRange& view, int width)
{
    std::vector<EventPlace> out;
    const std::int64_t count = view.count();
    const std::int64_t first = count == 0 ? 0 : view.first();
    const std::int64_t last = count == 0 ? -1 : view.last();
    const PlotColumns columns(view.size(), width);
    for (std::size_t i = 0; i < events.all().size(); ++i) {
        const std::int64_t point = events.all()[i].point;
        if (point < first || point > (last == count - 1 ? count : last))
            continue;
        const int column = point > last ? (count == 0 ? 0 : width - 1) : columns.columnOf(point - first);
        if (!out.empty() && out.back().column == column)
            out.back().end = i + 1;
        else
            out.push_back({column, i, i + 1});
    }
    return out;
}

TEST(EventPlacesTest, MarksEveryEventInItsColumnOnceAtAnyCount)
{
    std::mt19937_64 random(7);
    for (const int events : {0, 1, 30, 100'000}) {
        RunEvents run;
        VisibleRange view;
        // Up to ten events a point, then points without any: bunched and sparse.
        for (int e = 0; e < events; ++e) {
            run.add(RunEvent::Kind::Noise, RunEvent::Trainer::Backprop, 0, 5);
            for (std::uint64_t skip = random() % 12; skip > 9; --skip)
                run.pointAdded();
        }
        view.setCount(run.points());
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(std::to_string(events) + " events, view " + std::to_string(view.first()) + " .. "
                         + std::to_string(view.last()) + " of " + std::to_string(view.count()));
            std::vector<EventPlace> places;
            PlaceEvents(run, view, 353, places);
            EXPECT_EQ(places, PlacesOneByOne(run, view, 353));
            EXPECT_LE(places.size(), 353u);
            view.zoom(1.7, static_cast<double>(view.count()) * 0.6);
            if (step == 3)
                view.showNewest();
        }
    }
}

}  // namespace
