// The curves the user kept on the chart to compare runs, and the legend that names them.
#pragma once

#include "ui/core/crossing.h"
#include "ui/core/error_series.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class NumberFormat;

// What one point of a curve stands for: an epoch of four patterns of the
// backpropagation trainer, a generation of the genetic one, either kind
// interleaved when both trainers fed the curve, or nothing known.
enum class CurveUnit : std::uint8_t { None, Epochs, Generations, Mixed };

// One kept curve: the points the chart had when it was kept, sharing the
// live series' storage, named by what produced them.
struct KeptCurve {
    ErrorSeries series;
    QString name;  // "BP 0,50 · 1 ms", "AG 3 genes"
    QColor color;
    CurveUnit unit = CurveUnit::None;
    std::int64_t crossing = -1;  // the first point below the chart's threshold, or -1
};

// Up to kMax kept curves, the oldest first. Each has a muted colour of its
// own: a new curve takes one that no other kept curve shows.
class KeptCurves {
public:
    static constexpr std::size_t kMax = 4;

    // Keeps `series` as `name`, its points being `unit`s, giving up the
    // oldest curve when there are kMax already.
    void keep(ErrorSeries series, QString name, CurveUnit unit, double threshold);
    void clear() { m_curves.clear(); }
    // Looks for every curve's first point below `threshold` afresh.
    void setThreshold(double threshold);

    const std::vector<KeptCurve>& curves() const { return m_curves; }
    bool empty() const { return m_curves.empty(); }
    std::size_t size() const { return m_curves.size(); }
    // Points of the longest curve, 0 with none.
    std::int64_t longest() const;

private:
    std::vector<KeptCurve> m_curves;
};

// A legend line: what a curve is, how long, and where it crossed, counted in
// the unit of its points: "BP 0,50 · 1 ms: 3 000 puntos, < 0,1 en 1 234 épocas",
// "AG 3 genes: 80 puntos, < 0,1 en 52 generaciones"; a curve of both kinds
// names the point, "< 0,1 en el punto 1 234".
QString CurveLegendText(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                        CurveUnit unit, const NumberFormat& format);
// The same, as a screen reader hears it in the chart's description.
QString CurveDescription(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                         CurveUnit unit, const NumberFormat& format);
