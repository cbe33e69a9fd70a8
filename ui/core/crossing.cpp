// The first crossing of a threshold, from the series' min/max pyramid.
#include "ui/core/crossing.h"

#include "ui/core/error_series.h"

std::int64_t FirstBelow(const ErrorSeries& series, double threshold, std::int64_t from)
{
    const std::int64_t n = series.size();
    if (from >= n || !(series.range(from, n).min < threshold))
        return -1;
    // The minimum of from .. end - 1 only falls as end grows: the first end
    // whose minimum is below the threshold is one past the crossing.
    std::int64_t lo = from + 1, hi = n;  // the answer's end lies in lo .. hi
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (series.range(from, mid).min < threshold)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo - 1;
}

void Crossing::reset(double threshold)
{
    m_threshold = threshold;
    m_searched = 0;
    m_found = -1;
}

std::int64_t Crossing::of(const ErrorSeries& series)
{
    if (m_found >= 0 && m_found < series.size())
        return m_found;
    if (m_searched > series.size())
        reset();
    m_found = FirstBelow(series, m_threshold, m_searched);
    m_searched = series.size();
    return m_found;
}
