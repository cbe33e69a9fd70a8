// The curves the user kept on the chart to compare runs.
#pragma once

#include "ui/core/error_series.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What one point of a curve stands for: an epoch of four patterns of the
// backpropagation trainer, a generation of the genetic one, either kind
// interleaved when both trainers fed the curve, or nothing known.
enum class CurveUnit : std::uint8_t { None, Epochs, Generations, Mixed };

// One kept curve: the points the chart had when it was kept, sharing the
// live series' storage, named by what produced them.
struct KeptCurve {
    ErrorSeries series;
    std::string name;        // UTF-8: "BP 0,50 · 1 ms", "AG 3 genes"
    std::size_t colour = 0;  // which of the kept curves' colours, 0 .. KeptCurves::kMax - 1
    CurveUnit unit = CurveUnit::None;
    std::int64_t crossing = -1;  // the first point below the chart's threshold, or -1
};

// Up to kMax kept curves, the oldest first. Each has a colour of its own: a
// new curve takes the first that no other kept curve shows.
class KeptCurves {
public:
    static constexpr std::size_t kMax = 4;

    // Keeps `series` as `name`, its points being `unit`s, giving up the
    // oldest curve when there are kMax already.
    void keep(ErrorSeries series, std::string name, CurveUnit unit, double threshold);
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
