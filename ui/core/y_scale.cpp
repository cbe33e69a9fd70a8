// The vertical axis' ranges, steps and mapping.
#include "ui/core/y_scale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFittedSteps = 5;    // about as many labelled steps on a fitted axis
constexpr double kFixedMax = 3.0;  // the fixed axis runs from 0 to kFixedMax
constexpr double kFixedStep = 0.5;

// The modes of the chart's vertical axis, with their menu texts.
constexpr YAxisModeInfo kModes[] = {
    {YAxisMode::Fixed, "Eje Y: 0 – 3", YLabelStyle::Shortest, false, [](double, double) { return YScale::fixed(); }},
    {YAxisMode::Fitted, "Eje Y: ajustado a la vista", YLabelStyle::Decimals, true, YScale::fitted},
    {YAxisMode::Log, "Eje Y: logarítmico", YLabelStyle::Decades, true, YScale::log},
};

}  // namespace

std::span<const YAxisModeInfo> YAxisModes()
{
    return kModes;
}

const YAxisModeInfo& YAxisModeOf(YAxisMode mode)
{
    for (const YAxisModeInfo& info : kModes)
        if (info.mode == mode)
            return info;
    return kModes[0];
}

YScale YScale::fixed()
{
    return {YAxisMode::Fixed, 0.0, kFixedMax, kFixedStep, 1};
}

YScale YScale::fitted(double min, double max)
{
    double span = max - min;
    // A flat stretch still gets an axis around its value.
    if (!(span > 1e-12 * std::max(1.0, std::fabs(max))))
        span = std::max(std::fabs(max) * 0.2, 1e-3);
    // A step of 1, 2 or 5 times a power of ten, the smallest that needs no
    // more than kFittedSteps of them.
    const double raw = span / kFittedSteps;
    // A span of 3 gives raw 0.6, power -1 and unit 0.1; even 5 * 0.1 is too small, so factor stays
    // 10 and the step is 1.
    const int power = static_cast<int>(std::floor(std::log10(raw)));
    const double unit = std::pow(10.0, power);
    double factor = 10;
    for (const double f : {1.0, 2.0, 5.0})
        if (f * unit >= raw) {
            factor = f;
            break;
        }
    const double step = factor * unit;
    double lo = std::floor(min / step) * step;
    double hi = std::ceil(max / step) * step;
    // Equal values on a step multiple round to the same end: 5 and 5 give step 0.2, widened to 4.8
    // to 5.2.
    if (!(hi > lo)) {
        lo -= step;
        hi += step;
    }
    // Factor 10 lifts the step to the next power, so it needs one decimal fewer.
    const int decimals = std::max(0, -(power + (factor == 10 ? 1 : 0)));
    return {YAxisMode::Fitted, lo, hi, step, decimals};
}

YScale YScale::log(double min, double max)
{
    const double top = max > 0 ? std::ceil(std::log10(max)) : 0.0;
    double bottom = min > 0 ? std::floor(std::log10(min)) : top - kMaxDecades;
    // Keeping bottom at least one decade under top stops fromTop() dividing by zero.
    bottom = std::clamp(bottom, top - kMaxDecades, top - 1);
    return {YAxisMode::Log, bottom, top, 1.0, 0};
}

YScale YScale::of(YAxisMode mode, double min, double max)
{
    if (min > max)
        return fixed();
    return YAxisModeOf(mode).scale(min, max);
}

double YScale::bottom() const
{
    return m_mode == YAxisMode::Log ? std::pow(10.0, m_lo) : m_lo;
}

double YScale::top() const
{
    return m_mode == YAxisMode::Log ? std::pow(10.0, m_hi) : m_hi;
}

double YScale::fromTop(double y) const
{
    double t = y;
    if (m_mode == YAxisMode::Log)
        t = y > 0 ? std::log10(y) : -HUGE_VAL;
    const double span = m_hi - m_lo;
    const double limit = span / 2;
    // Negated so that not a number also lands here.
    if (!(t > m_lo - limit))
        t = m_lo - limit;
    if (t > m_hi + limit)
        t = m_hi + limit;
    return (m_hi - t) / span;
}

std::vector<double> YScale::ticks() const
{
    std::vector<double> ticks;
    // Rounded, since the quotient may fall just short of a whole number and lose the top label.
    const auto steps = static_cast<int>(std::lround((m_hi - m_lo) / m_step));
    for (int k = 0; k <= steps; ++k) {
        const double t = m_lo + k * m_step;
        ticks.push_back(m_mode == YAxisMode::Log ? std::pow(10.0, t) : t);
    }
    return ticks;
}
