// Kept curves, their colours and their legend texts.
#include "ui/chart/kept_curves.h"

#include "ui/chart/chart_style.h"
#include "ui/widgets/number_format.h"

#include <algorithm>

void KeptCurves::keep(ErrorSeries series, QString name, double threshold)
{
    // Dropping the oldest first frees its colour for the search below and leaves at most three
    // curves for four candidate colours.
    if (m_curves.size() >= kMax)
        m_curves.erase(m_curves.begin());
    // The first colour no remaining curve shows.
    QColor color = ChartStyle::keptColor(0);
    // With colours 0 to 3 taken and the curve showing 0 just dropped, the search stops at k = 0.
    // If none is free, the last one tried stays.
    for (std::size_t k = 0; k < kMax; ++k) {
        color = ChartStyle::keptColor(k);
        if (std::none_of(m_curves.begin(), m_curves.end(), [&](const KeptCurve& c) { return c.color == color; }))
            break;
    }
    // This must run before the push_back, which moves `series` away.
    const std::int64_t crossing = FirstBelow(series, threshold);
    m_curves.push_back({std::move(series), std::move(name), color, crossing});
}

void KeptCurves::setThreshold(double threshold)
{
    // The threshold isn't stored here: each crossing holds for the value last passed in, so keep()
    // needs the same one for the curves to be comparable.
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

namespace {

QString Points(std::int64_t n)
{
    return QStringLiteral("%1 %2").arg(NumberFormat::grouped(n),
                                       n == 1 ? QStringLiteral("punto") : QStringLiteral("puntos"));
}

QString Crossed(std::int64_t crossing, double threshold, const NumberFormat& format)
{
    // Any negative crossing means never below; 0 is a valid position and takes the other text.
    if (crossing < 0)
        return QStringLiteral("no baja de %1").arg(format.shortest(threshold));
    return QStringLiteral("< %1 en %2").arg(format.shortest(threshold), NumberFormat::grouped(crossing));
}

}  // namespace

QString CurveLegendText(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                        const NumberFormat& format)
{
    // One arg() call with all the texts replaces the markers in a single pass, so a "%2" inside a
    // name stays as it is.
    return QStringLiteral("%1: %2, %3").arg(name, Points(points), Crossed(crossing, threshold, format));
}

QString CurveDescription(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                         const NumberFormat& format)
{
    // Words for the legend's "<", which a screen reader may skip.
    const QString crossed = crossing < 0 ? QStringLiteral("nunca por debajo de %1").arg(format.shortest(threshold))
                                         : QStringLiteral("por debajo de %1 en el punto %2")
                                               .arg(format.shortest(threshold), NumberFormat::grouped(crossing));
    return QStringLiteral("%1, %2, %3").arg(name, Points(points), crossed);
}
