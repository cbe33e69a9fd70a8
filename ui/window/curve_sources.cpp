// The names of the chart's curves.
#include "ui/window/curve_sources.h"

#include "ui/widgets/number_format.h"

#include <QStringList>

namespace {

// A learning rate with two decimals, or three when the third is needed: "0,50", "0,525".
QString Rate(double rate, const NumberFormat& format)
{
    QString text = format.value(rate);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

}  // namespace

QString CurveSources::name(const Settings& settings, const NumberFormat& format) const
{
    QStringList parts;
    if ((m_fed & static_cast<unsigned>(Trainer::Backprop)) != 0)
        parts.append(QStringLiteral("BP %1 · %2 ms").arg(Rate(settings.learningRate, format)).arg(settings.intervalMs));
    if ((m_fed & static_cast<unsigned>(Trainer::Genetic)) != 0)
        parts.append(settings.genes == 1 ? QStringLiteral("AG 1 gen")
                                         : QStringLiteral("AG %1 genes").arg(settings.genes));
    return parts.isEmpty() ? QStringLiteral("Curva") : parts.join(QStringLiteral(" + "));
}

CurveUnit CurveSources::unit() const
{
    const bool backprop = (m_fed & static_cast<unsigned>(Trainer::Backprop)) != 0;
    const bool genetic = (m_fed & static_cast<unsigned>(Trainer::Genetic)) != 0;
    if (backprop && genetic)
        return CurveUnit::Mixed;
    if (backprop)
        return CurveUnit::Epochs;
    return genetic ? CurveUnit::Generations : CurveUnit::None;
}
