// The error chart's labels, captions, legend lines and curve descriptions.
#include "ui/chart/chart_texts.h"

#include "ui/core/visible_range.h"
#include "ui/core/y_scale.h"
#include "ui/widgets/number_format.h"

#include <cmath>

namespace {

constexpr int kDecadeDigits = 3;  // decades labelled as decimals: 0,001 and above

// A decade of a logarithmic axis: "10", "1", "0,1" ... "0,001", then "1e−4".
QString DecadeLabel(double value, const NumberFormat& format)
{
    const auto exponent = static_cast<int>(std::lround(std::log10(value)));
    if (exponent >= 0)
        return format.shortest(value);
    if (exponent >= -kDecadeDigits)
        return format.fixed(value, -exponent);
    return QStringLiteral("1e\u2212%1").arg(-exponent);
}

QString Points(std::int64_t n)
{
    return QStringLiteral("%1 %2").arg(NumberFormat::grouped(n),
                                       n == 1 ? QStringLiteral("punto") : QStringLiteral("puntos"));
}

QString Crossed(std::int64_t crossing, double threshold, const NumberFormat& format)
{
    if (crossing < 0)
        return QStringLiteral("no baja de %1").arg(format.shortest(threshold));
    return QStringLiteral("< %1 en %2").arg(format.shortest(threshold), NumberFormat::grouped(crossing));
}

}  // namespace

QStringList YAxisLabels(const YScale& scale, const NumberFormat& format)
{
    const YLabelStyle style = YAxisModeOf(scale.mode()).labels;
    QStringList labels;
    for (const double v : scale.ticks()) {
        switch (style) {
        case YLabelStyle::Shortest:
            labels.append(format.shortest(v));
            break;
        case YLabelStyle::Decimals:
            labels.append(format.fixed(v, scale.decimals()));
            break;
        case YLabelStyle::Decades:
            labels.append(DecadeLabel(v, format));
            break;
        }
    }
    return labels;
}

QString RangeText(const VisibleRange& range)
{
    if (range.isFull())
        return {};
    // Counted as people count them, from the first point as 1.
    return QStringLiteral("puntos %1 – %2 de %3")
        .arg(NumberFormat::grouped(range.first() + 1), NumberFormat::grouped(range.last() + 1),
             NumberFormat::grouped(range.count()));
}

QString CurveLegendText(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                        const NumberFormat& format)
{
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

QStringList LegendTexts(const std::vector<ChartModel::LegendLine>& legend, double threshold, const NumberFormat& format)
{
    QStringList lines;
    for (const ChartModel::LegendLine& line : legend)
        lines.append(CurveLegendText(QString::fromStdString(line.name), line.points, line.crossing, threshold, format));
    return lines;
}

QString CurvesDescription(ChartModel& model, const QString& liveName, const NumberFormat& format)
{
    if (!model.showsCrossings())
        return {};
    const double threshold = model.crossingThreshold();
    QString text = QStringLiteral("; curva actual: ")
        + CurveDescription(liveName, model.series().size(), model.liveCrossing(), threshold, format);
    const KeptCurves& kept = model.keptCurves();
    if (!kept.empty()) {
        text += QStringLiteral("; curvas conservadas: ");
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const KeptCurve& curve = kept.curves()[k];
            if (k > 0)
                text += QStringLiteral("; ");
            text += CurveDescription(QString::fromStdString(curve.name), curve.series.size(), curve.crossing, threshold,
                                     format);
        }
    }
    return text;
}
