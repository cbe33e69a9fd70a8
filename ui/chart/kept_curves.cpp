// Kept curves, their colours and their legend texts.
#include "ui/chart/kept_curves.h"

#include "ui/chart/chart_style.h"
#include "ui/widgets/number_format.h"

#include <algorithm>

void KeptCurves::keep(ErrorSeries series, QString name, CurveUnit unit, double threshold)
{
    if (m_curves.size() >= kMax)
        m_curves.erase(m_curves.begin());
    // The first colour no remaining curve shows.
    QColor color = ChartStyle::keptColor(0);
    for (std::size_t k = 0; k < kMax; ++k) {
        color = ChartStyle::keptColor(k);
        if (std::none_of(m_curves.begin(), m_curves.end(), [&](const KeptCurve& c) { return c.color == color; }))
            break;
    }
    const std::int64_t crossing = FirstBelow(series, threshold);
    m_curves.push_back({std::move(series), std::move(name), color, unit, crossing});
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

// Where a curve crossed, by the running number of its point: "1 280 épocas",
// "52 generaciones", "el punto 1 280" for points of both kinds, the bare
// number when nothing is known of them.
QString CrossedAt(std::int64_t crossing, CurveUnit unit)
{
    QString n = NumberFormat::grouped(crossing);
    switch (unit) {
    case CurveUnit::Epochs:
        return QStringLiteral("%1 %2").arg(n, crossing == 1 ? QStringLiteral("época") : QStringLiteral("épocas"));
    case CurveUnit::Generations:
        return QStringLiteral("%1 %2").arg(
            n, crossing == 1 ? QStringLiteral("generación") : QStringLiteral("generaciones"));
    case CurveUnit::Mixed:
        return QStringLiteral("el punto %1").arg(n);
    case CurveUnit::None:
        break;
    }
    return n;
}

QString Crossed(std::int64_t crossing, double threshold, CurveUnit unit, const NumberFormat& format)
{
    if (crossing < 0)
        return QStringLiteral("no baja de %1").arg(format.shortest(threshold));
    return QStringLiteral("< %1 en %2").arg(format.shortest(threshold), CrossedAt(crossing, unit));
}

}  // namespace

QString CurveLegendText(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                        CurveUnit unit, const NumberFormat& format)
{
    return QStringLiteral("%1: %2, %3").arg(name, Points(points), Crossed(crossing, threshold, unit, format));
}

QString CurveDescription(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                         CurveUnit unit, const NumberFormat& format)
{
    // Words for the legend's "<", which a screen reader may skip; the point
    // named as the legend names it, "el punto" when nothing is known of it.
    const QString at = unit == CurveUnit::None ? CrossedAt(crossing, CurveUnit::Mixed) : CrossedAt(crossing, unit);
    const QString crossed = crossing < 0 ? QStringLiteral("nunca por debajo de %1").arg(format.shortest(threshold))
                                         : QStringLiteral("por debajo de %1 en %2").arg(format.shortest(threshold), at);
    return QStringLiteral("%1, %2, %3").arg(name, Points(points), crossed);
}
