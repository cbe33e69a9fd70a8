// The names of the chart's curves.
#include "ui/window/curve_sources.h"

#include "ui/widgets/number_format.h"

#include <QStringList>

// Turns the m_fed bits, set by appended() during a Tick, into the curve's name and unit; the name
// shows the settings passed at the call, not those in force when points were appended.
QString CurveSources::name(const Settings& settings, const NumberFormat& format) const
{
    QStringList parts;
    if (m_fed.test(TrainerIndex(Trainer::Backprop)))
        parts.append(QStringLiteral("BP %1 · %2 ms").arg(format.rate(settings.learningRate)).arg(settings.intervalMs));
    if (m_fed.test(TrainerIndex(Trainer::Genetic)))
        parts.append(settings.genes == 1 ? QStringLiteral("AG 1 gen")
                                         : QStringLiteral("AG %1 genes").arg(settings.genes));
    // Empty when no point was appended within a Tick since the last clear.
    return parts.isEmpty() ? QStringLiteral("Curva") : parts.join(QStringLiteral(" + "));
}

CurveUnit CurveSources::unit() const
{
    const bool backprop = m_fed.test(TrainerIndex(Trainer::Backprop));
    const bool genetic = m_fed.test(TrainerIndex(Trainer::Genetic));
    // Must come first: with both bits set, the next test would return Epochs.
    if (backprop && genetic)
        return CurveUnit::Mixed;
    if (backprop)
        return CurveUnit::Epochs;
    return genetic ? CurveUnit::Generations : CurveUnit::None;
}
