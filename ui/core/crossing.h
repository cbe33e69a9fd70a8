// Where an error curve first fell below a threshold.
#pragma once

#include <cstdint>

class ErrorSeries;

// The first point from `from` on whose value is below `threshold`, or -1 when
// there is none. A binary search over the series' prefix minima: O(log^2 n).
std::int64_t FirstBelow(const ErrorSeries& series, double threshold, std::int64_t from = 0);

// The first crossing of a growing series, searched again only over the
// points added since the last look.
class Crossing {
public:
    explicit Crossing(double threshold = 0.1) : m_threshold(threshold) {}

    double threshold() const { return m_threshold; }
    // A new threshold, or a series cleared: searched afresh at the next look.
    void reset(double threshold);
    void reset() { reset(m_threshold); }
    // The first point below the threshold, or -1; `series` is the one looked
    // at before, with points added since, or any series after a reset.
    std::int64_t of(const ErrorSeries& series);

private:
    double m_threshold;
    std::int64_t m_searched = 0;  // points known to stay at or above the threshold
    std::int64_t m_found = -1;
};
