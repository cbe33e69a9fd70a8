// Which stretch of the chart's points is on screen: zoom, pan and follow.
#pragma once

#include <cstdint>

// The points first() .. last() of a series of count() points. The default
// view spans every point and keeps doing so as points are added. Zoomed in,
// a view that ends at the newest point slides along with new points; one
// that ends earlier stays put. The view never holds fewer than kMinPoints
// points (or all of them, when there are fewer) nor more than the series.
//
// The position is kept as real numbers so that many small wheel steps add up;
// the points shown are the nearest whole ones.
class VisibleRange {
public:
    static constexpr std::int64_t kMinPoints = 8;

    // The series now has n points: follows it when the view ends at the newest one.
    void setCount(std::int64_t n);
    // No points, and the full span again.
    void clear();

    // Narrows the view by `factor` (above 1 zooms in, below 1 out), keeping
    // the position `anchor` (in points, as a real X) where it is on screen.
    void zoom(double factor, double anchor);
    // Moves the view by `points` (negative towards the first point).
    void pan(double points);
    void showAll();
    // Keeps the width and moves the view to end at the newest point.
    void showNewest();

    std::int64_t count() const { return m_count; }
    std::int64_t first() const;
    std::int64_t last() const;
    // The points in view, last() - first() + 1 (0 for an empty series).
    std::int64_t size() const { return m_count == 0 ? 0 : last() - first() + 1; }
    // Real X positions of the view's edges, for mapping pixels to points.
    double firstX() const { return m_full ? 0.0 : m_first; }
    double span() const;
    bool isFull() const { return m_full; }

private:
    void clamp();

    std::int64_t m_count = 0;
    bool m_full = true;    // spans every point, however many there are
    double m_first = 0.0;  // X of the leftmost position, when not full
    double m_span = 0.0;   // X distance from the leftmost to the rightmost position
};
