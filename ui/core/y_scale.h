// The error chart's vertical axis: fixed at 0 to 3, fitted to the points in
// view, or logarithmic, and where a value falls on it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The vertical axis' modes, in the order the chart's menu offers them; the
// first is the chart's at start. Each is one row of YAxisModes().
enum class YAxisMode : std::uint8_t { Fixed, Fitted, Log };

// A vertical axis from bottom() to top(), on a linear or a base-10
// logarithmic scale, with its labelled values.
class YScale {
public:
    // The most decades a logarithmic axis shows below its top.
    static constexpr int kMaxDecades = 6;

    // 0 to 3, labelled every half unit: the chart's axis at start.
    static YScale fixed();
    // From the lowest to the highest value in view, widened to whole steps of
    // 1, 2 or 5 times a power of ten, about five of them.
    static YScale fitted(double min, double max);
    // Whole decades from below the lowest positive value in view (or
    // kMaxDecades below the top when the lowest is not positive) to above the
    // highest; at least one decade.
    static YScale log(double min, double max);
    // The scale of `mode` for values from min to max; the fixed one when
    // there are none (min > max).
    static YScale of(YAxisMode mode, double min, double max);

    YAxisMode mode() const { return m_mode; }
    double bottom() const;
    double top() const;
    // Where y falls from the top (0) to the bottom (1). Values beyond either
    // end are pulled in to half the axis' length past it: that keeps them cut
    // at the edge and the arithmetic in range. Not a number and, on a
    // logarithmic axis, values not above zero fall below the bottom.
    double fromTop(double y) const;
    // The labelled values from the bottom up.
    std::vector<double> ticks() const;
    // The decimals a label of a linear axis needs; 0 for a logarithmic one.
    int decimals() const { return m_decimals; }

    bool operator==(const YScale&) const = default;

private:
    YScale(YAxisMode mode, double lo, double hi, double step, int decimals)
        : m_mode(mode), m_lo(lo), m_hi(hi), m_step(step), m_decimals(decimals)
    {
    }

    YAxisMode m_mode;
    double m_lo, m_hi;  // the ends, as exponents of ten on a logarithmic axis
    double m_step;      // between two labels, in the same units
    int m_decimals;
};

// How an axis' labels are written: the shortest text of each value ("0,5",
// "1"), every value with the scale's decimals ("0,050"), or as decades ("0,01",
// "1e−4").
enum class YLabelStyle : std::uint8_t { Shortest, Decimals, Decades };

// One vertical axis mode: its entry in the chart's menu (UTF-8), how its
// labels are written, whether its scale follows the points in view, and the
// scale for values from min to max (min <= max).
struct YAxisModeInfo {
    YAxisMode mode;
    const char* menuText;
    YLabelStyle labels;
    bool followsView;
    YScale (*scale)(double min, double max);
};

// Every mode, in the menu's order, the chart's at start first.
std::span<const YAxisModeInfo> YAxisModes();
const YAxisModeInfo& YAxisModeOf(YAxisMode mode);
