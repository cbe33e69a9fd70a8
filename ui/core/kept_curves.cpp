// Kept curves and their colours.
#include "ui/core/kept_curves.h"

#include "ui/core/crossing.h"

#include <algorithm>
#include <utility>

// Maintains a short, oldest-first list of curves, each stored with its threshold crossing, which
// is searched for on keeping and again when the threshold changes.
void KeptCurves::keep(ErrorSeries series, std::string name, CurveUnit unit, double threshold)
{
    // Dropping the oldest first frees its colour for the search below.
    if (m_curves.size() >= kMax)
        m_curves.erase(m_curves.begin());
    // The first colour no remaining curve shows.
    std::size_t colour = 0;
    // At most three curves remain, so colour 3 needs no test: with 0, 1 and 2 taken, it must be
    // free.
    while (colour + 1 < kMax
           && std::any_of(m_curves.begin(), m_curves.end(), [&](const KeptCurve& c) { return c.colour == colour; }))
        ++colour;
    // Searched before the move below empties `series`.
    const std::int64_t crossing = FirstBelow(series, threshold);
    m_curves.push_back({std::move(series), std::move(name), colour, unit, crossing});
}

void KeptCurves::setThreshold(double threshold)
{
    for (KeptCurve& curve : m_curves)
        curve.crossing = FirstBelow(curve.series, threshold);
}

std::int64_t KeptCurves::longest() const
{
    std::int64_t n = 0;
    for (const KeptCurve& curve : m_curves)
        n = std::max(n, curve.series.size());
    return n;
}
