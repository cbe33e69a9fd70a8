// The error chart's labels, captions, legend lines and curve descriptions.
#include "ui/chart/chart_texts.h"

#include "ui/core/visible_range.h"
#include "ui/core/y_scale.h"
#include "ui/widgets/number_format.h"

#include <cmath>

namespace {

// Turns the chart's numbers into the Spanish wording it draws and speaks. The axis labels and the
// range caption each come straight from one object, a scale or a range. The legend and the spoken
// description take the same curve facts, a name, a point count and a crossing index, and share the
// helpers that word counts and crossings, so both give the same figures. A negative crossing index
// means the curve never went below the threshold. Nothing is stored here: every text is built
// afresh from the arguments.
constexpr int kDecadeDigits = 3;  // decades labelled as decimals: 0,001 and above

// A decade of a logarithmic axis: "10", "1", "0,1" ... "0,001", then "1e−4".
QString DecadeLabel(double value, const NumberFormat& format)
{
    // Rounded, not truncated: a logarithm that comes out as -2.9999 must still count as -3. The
    // value has to be above zero.
    const auto exponent = static_cast<int>(std::lround(std::log10(value)));
    if (exponent >= 0)
        return format.shortest(value);
    // As many decimals as the exponent is deep: 0.01 has exponent -2 and is written with two,
    // "0,01".
    if (exponent >= -kDecadeDigits)
        return format.fixed(value, -exponent);
    // The minus sign is already in the text, so the exponent goes in positive: 0.0001 gives -4,
    // passed as 4.
    return QStringLiteral("1e\u2212%1").arg(-exponent);
}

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
    // Tested first, so that a negative index is never worded as a place.
    if (crossing < 0)
        return QStringLiteral("no baja de %1").arg(format.shortest(threshold));
    return QStringLiteral("< %1 en %2").arg(format.shortest(threshold), CrossedAt(crossing, unit));
}

}  // namespace

QStringList YAxisLabels(const YScale& scale, const NumberFormat& format)
{
    const YLabelStyle style = YAxisModeOf(scale.mode()).labels;
    QStringList labels;
    for (const double v : scale.ticks()) {
        // Each tick must add exactly one label: svgPicture() pairs labels with ticks by index, so
        // a style without a case here would leave its axis unlabelled.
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
    // Numbered from 0, as the axis, the readout, the legend and the copied data number them.
    return QStringLiteral("puntos %1 – %2 de %3")
        .arg(NumberFormat::grouped(range.first()), NumberFormat::grouped(range.last()),
             NumberFormat::grouped(range.count()));
}

QString CurveLegendText(const QString& name, std::int64_t points, std::int64_t crossing, double threshold,
                        CurveUnit unit, const NumberFormat& format)
{
    // All three texts go in by one arg() call, so a "%2" inside a curve's name stays as it is;
    // chained calls would replace it.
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

QStringList LegendTexts(const std::vector<ChartModel::LegendLine>& legend, double threshold, const NumberFormat& format)
{
    QStringList lines;
    for (const ChartModel::LegendLine& line : legend)
        lines.append(CurveLegendText(QString::fromStdString(line.name), line.points, line.crossing, threshold,
                                     line.unit, format));
    return lines;
}

QString CurvesDescription(ChartModel& model, const NumberFormat& format)
{
    if (!model.showsCrossings())
        return {};
    const double threshold = model.crossingThreshold();
    // Opens with a separator because spokenDescription() appends this to the text it has already
    // begun.
    QString text = QStringLiteral("; curva actual: ")
        + CurveDescription(QString::fromStdString(model.curveName()), model.series().size(), model.liveCrossing(),
                           threshold, model.curveUnit(), format);
    const KeptCurves& kept = model.keptCurves();
    if (!kept.empty()) {
        text += QStringLiteral("; curvas conservadas: ");
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const KeptCurve& curve = kept.curves()[k];
            if (k > 0)
                text += QStringLiteral("; ");
            text += CurveDescription(QString::fromStdString(curve.name), curve.series.size(), curve.crossing, threshold,
                                     curve.unit, format);
        }
    }
    return text;
}
