// The error chart's vertical axis: fixed at 0 to 3, fitted to the points in
// view, or logarithmic, and where a value falls on it.
#pragma once

#include <cstdint>
#include <vector>

enum class YAxisMode : std::uint8_t { Fixed, Fitted, Log };

// A vertical axis from bottom() to top(), on a linear or a base-10
// logarithmic scale, with its labelled values.
class YScale {
public:
    static constexpr double kFixedMax = 3.0;  // the fixed axis runs from 0 to kFixedMax
    static constexpr double kFixedStep = 0.5;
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
