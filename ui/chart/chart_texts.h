// The error chart's texts: the vertical axis' labels, the range caption, the
// legend's lines and what a screen reader hears of the curves.
#pragma once

#include "ui/core/chart_model.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class NumberFormat;
class VisibleRange;
class YScale;

// The labels of `scale` from the bottom up, written as its mode's row of
// YAxisModes() says: "0", "0,5", ... "3"; "0,050"; "10", "1", "0,1", "1e−4".
QStringList YAxisLabels(const YScale& scale, const NumberFormat& format);
// "puntos a – b de n" while zoomed in, a and b numbered from 0 as on the axis; empty on the full span.
QString RangeText(const VisibleRange& range);
// A legend line: what a curve is, how long, and where it crossed, counted in
// the unit of its points: "BP 0,50 · 1 ms: 3 000 puntos, < 0,1 en 1 234 épocas",
// "AG 3 genes: 80 puntos, < 0,1 en 52 generaciones"; a curve of both kinds
// names the point, "< 0,1 en el punto 1 234".
QString CurveLegendText(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                        CurveUnit unit, const NumberFormat& format);
// The same, as a screen reader hears it in the chart's description.
QString CurveDescription(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                         CurveUnit unit, const NumberFormat& format);
// The legend's lines of the model's legend.
QStringList LegendTexts(const std::vector<ChartModel::LegendLine>& legend, double threshold,
                        const NumberFormat& format);
// What a screen reader hears of the kept curves and crossings, after the
// points: empty while the crossings are not shown.
QString CurvesDescription(ChartModel& model, const NumberFormat& format);
