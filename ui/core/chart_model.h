// The error chart's model: its points, kept curves, threshold, vertical axis
// mode and events, shared by every view that shows them.
#pragma once

#include "training/run_events.h"
#include "ui/core/crossing.h"
#include "ui/core/error_series.h"
#include "ui/core/kept_curves.h"
#include "ui/core/y_scale.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What a chart shows, apart from how: the live series, the curves kept for
// comparison, the threshold whose crossings are marked, the vertical axis
// mode and the run's events. Any number of views show one model; each
// subscribes and hears of every change, so that all of them stay live.
class ChartModel {
public:
    enum class Change : std::uint8_t {
        Appended,       // one more live point
        Cleared,        // no live points
        CurvesKept,     // a curve was kept
        CurvesRemoved,  // every kept curve went
        Threshold,      // another threshold, so other crossings
        Axis,           // another vertical axis mode
    };
    using Listener = std::function<void(Change)>;

    // One line of the legend: a curve, how long, where it crossed; colour
    // -1 for the live curve, else the kept one's.
    struct LegendLine {
        std::string name;  // UTF-8
        std::int64_t points = 0, crossing = -1;
        int colour = -1;
        CurveUnit unit = CurveUnit::None;
        bool operator==(const LegendLine&) const = default;
    };
    // A crossing to mark: the curve's point and its colour, as in LegendLine.
    struct CrossingMark {
        const ErrorSeries* series;
        std::int64_t point;
        int colour;
    };

    // `listener` hears of every change from now on, until unsubscribe(id).
    int subscribe(Listener listener);
    void unsubscribe(int id);

    // Adds a point with X = the number of points so far, or removes them all.
    void append(double y);
    void clear();
    const ErrorSeries& series() const { return m_series; }
    // How often the series was cleared: tells equal-sized series apart.
    std::int64_t clears() const { return m_clears; }
    // The points of the full span: the live ones or the longest kept curve.
    std::int64_t spanCount() const;

    // What the live curve is made of now ("BP 0,50 · 1 ms", UTF-8) and what
    // its points stand for: the window tells; "Curva" and nothing known until it does.
    void setCurveName(std::function<std::string()> name) { m_curveName = std::move(name); }
    void setCurveUnit(std::function<CurveUnit()> unit) { m_curveUnit = std::move(unit); }
    std::string curveName() const { return m_curveName ? m_curveName() : std::string("Curva"); }
    CurveUnit curveUnit() const { return m_curveUnit ? m_curveUnit() : CurveUnit::None; }
    // "Conservar la curva" keeps the points there are now, named and counted
    // as the live curve is; "Quitar curvas" gives up every kept one. A clear
    // of the live series keeps them.
    void keepCurve();
    void removeKeptCurves();
    const KeptCurves& keptCurves() const { return m_kept; }

    // Each curve's first point below the threshold is marked and told in the
    // legend, once a curve is kept or the user picked a threshold.
    void setCrossingThreshold(double threshold);
    double crossingThreshold() const { return m_threshold; }
    bool showsCrossings() const { return m_thresholdPicked || !m_kept.empty(); }
    // The live curve's first point below the threshold, or -1; looks only at
    // the points added since it last looked.
    std::int64_t liveCrossing();
    // The legend's lines: the live curve ("Actual"), then the kept ones;
    // none while the crossings are not shown.
    std::vector<LegendLine> legend();
    // The crossings of the points first .. first + count - 1, kept curves first.
    std::vector<CrossingMark> crossingsIn(std::int64_t first, std::int64_t count);

    void setYAxisMode(YAxisMode mode);
    YAxisMode yAxisMode() const { return m_yMode; }
    // The vertical scale of the points first .. first + count - 1 of every curve.
    YScale scaleOf(std::int64_t first, std::int64_t count) const;
    // Goes up at every change of kept curves, threshold and axis mode.
    std::int64_t overlays() const { return m_overlays; }

    // The run's events, which the views mark; none until set.
    void setEvents(const RunEvents* events) { m_events = events; }
    const RunEvents* events() const { return m_events; }

private:
    void changed(Change change);

    ErrorSeries m_series;
    std::int64_t m_clears = 0;
    KeptCurves m_kept;
    double m_threshold = 0.1;
    bool m_thresholdPicked = false;
    Crossing m_liveCrossing{0.1};
    YAxisMode m_yMode = YAxisModes().front().mode;
    std::int64_t m_overlays = 0;
    const RunEvents* m_events = nullptr;
    std::function<std::string()> m_curveName;
    std::function<CurveUnit()> m_curveUnit;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 0;
};
