// Zoom, pan and follow over the chart's points.
#include "ui/core/visible_range.h"

#include <algorithm>
#include <cmath>

namespace {

std::int64_t Nearest(double x)
{
    return static_cast<std::int64_t>(std::llround(x));
}

// The narrowest span in X: kMinPoints points, or all of them.
double MinSpan(std::int64_t count)
{
    // Eight or more points give 7; fewer give the same value as MaxSpan, so such a view can only
    // be full.
    return static_cast<double>(std::min(VisibleRange::kMinPoints, count) - 1);
}

double MaxSpan(std::int64_t count)
{
    return static_cast<double>(std::max<std::int64_t>(count - 1, 0));
}

}  // namespace

std::int64_t VisibleRange::first() const
{
    return m_full ? 0 : Nearest(m_first);
}

std::int64_t VisibleRange::last() const
{
    if (m_count == 0)
        return 0;
    return m_full ? m_count - 1 : std::min(Nearest(m_first + m_span), m_count - 1);
}

double VisibleRange::span() const
{
    return m_full ? MaxSpan(m_count) : m_span;
}

void VisibleRange::setCount(std::int64_t n)
{
    // Taken before m_count changes, since last() depends on it. A view of 100 points with m_first
    // 90 and m_span 9, grown to 103, moves to m_first 93.
    const bool following = !m_full && m_count > 0 && last() == m_count - 1;
    if (following && n > m_count)
        m_first += static_cast<double>(n - m_count);
    m_count = n;
    clamp();
}

void VisibleRange::clear()
{
    m_count = 0;
    showAll();
}

void VisibleRange::zoom(double factor, double anchor)
{
    // The negated test also turns away NaN, and two or more points keep the divisor span above
    // zero.
    if (m_count < 2 || !(factor > 0))
        return;
    const double first = firstX(), span = this->span();
    const double newSpan = std::clamp(span / factor, MinSpan(m_count), MaxSpan(m_count));
    anchor = std::clamp(anchor, first, first + span);
    // The anchor keeps its fraction of the width: from a full 101 points, factor 2 at anchor 25
    // gives span 50 from 12.5.
    m_first = anchor - (anchor - first) * (newSpan / span);
    m_span = newSpan;
    // Must precede clamp(), which skips a full view and restores the flag when the span reaches
    // the maximum.
    m_full = false;
    clamp();
}

void VisibleRange::pan(double points)
{
    if (m_full)
        return;
    m_first += points;
    clamp();
}

void VisibleRange::showAll()
{
    m_full = true;
    m_first = 0.0;
    m_span = 0.0;
}

void VisibleRange::showNewest()
{
    if (m_full)
        return;
    m_first = MaxSpan(m_count) - m_span;
    clamp();
}

void VisibleRange::clamp()
{
    if (m_full)
        return;
    m_span = std::clamp(m_span, MinSpan(m_count), MaxSpan(m_count));
    // As wide as the series, the view is the full span again and keeps growing with it.
    if (m_count == 0 || m_span >= MaxSpan(m_count)) {
        showAll();
        return;
    }
    // The upper bound is above zero here, as wider spans have already returned.
    m_first = std::clamp(m_first, 0.0, MaxSpan(m_count) - m_span);
}
