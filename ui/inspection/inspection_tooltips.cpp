// The inspection layer's hover texts: the gene count's, and a value label's
// value to 17 digits with the step that last changed it.
#include "ui/inspection/inspection_layer.h"

#include "training/session.h"
#include "ui/widgets/number_format.h"
#include "ui/widgets/value_label.h"

#include <algorithm>

QString InspectionLayer::geneCountText(int genes)
{
    if (genes == 1)
        return QStringLiteral("Tasa de Mutación: 1 gen por mutante,\n"
                              "elegido al azar entre los 9, recibe un valor nuevo");
    // Each draw picks any of the nine genes, so the same one may come twice.
    return QStringLiteral("Tasa de Mutación: %1 genes por mutante;\n"
                          "cada uno, elegido al azar entre los 9, recibe un valor nuevo\n"
                          "(el mismo gen puede salir más de una vez)")
        .arg(genes);
}

QString InspectionLayer::valueToolTip(const ValueLabel* label) const
{
    const NetworkState& net = this->net();
    const NumberFormat& numbers = format();
    const auto& weights = m_widgets.weights;
    const auto* const found = std::find(weights.begin(), weights.end(), label);
    if (found == weights.end()) {
        const std::array<double, 4> values = {net.x1, net.x2, net.y, net.s};
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (m_widgets.values[i] != label)
                continue;
            // A label still at its "?" has shown nothing: its value was never worked out or loaded.
            if (!label->hasValue())
                return QStringLiteral("%1: todavía sin valor («Evaluar» lo muestra)")
                    .arg(QString::fromUtf8(kValueNames[i]));
            return QStringLiteral("%1 = %2").arg(QString::fromUtf8(kValueNames[i]), numbers.precise(values[i]));
        }
        return {};
    }

    const auto i = static_cast<std::size_t>(found - weights.begin());
    const QString name = label->accessibleName();
    QString text = QStringLiteral("%1 = %2\n").arg(name, numbers.precise(GetWeights(net)[i]));
    const WeightOrigin& origin = m_session.origins()[i];
    switch (origin.action) {
    case WeightOrigin::Action::None:
        return text + QStringLiteral("Ninguna acción lo ha cambiado todavía.");
    case WeightOrigin::Action::InitBackprop:
        return text + QStringLiteral("Último cambio: «Inicializar».");
    case WeightOrigin::Action::Noise:
        return text + QStringLiteral("Último cambio: «Añadir Ruido».");
    case WeightOrigin::Action::InitPopulation:
        return text + QStringLiteral("Último cambio: «Inicializa» (individuo 1).");
    case WeightOrigin::Action::Generation:
        return text
            + QStringLiteral("Último cambio: generación %1 (el mejor individuo de la anterior).")
                  .arg(origin.generation);
    case WeightOrigin::Action::Other:
        return text + QStringLiteral("Último cambio: otra acción.");
    case WeightOrigin::Action::Backprop:
        break;
    }
    return text + backpropStepText(origin, numbers);
}

QString InspectionLayer::backpropStepText(const WeightOrigin& origin, const NumberFormat& format)
{
    // Each number labelled by what it is: the sum of weight and product is
    // rounded to double, so the change stored is not the product's last digits.
    const auto number = [&format](double v) { return format.precise(v); };
    return QStringLiteral("Último cambio: retropropagación\n"
                          "δ = %1\nentrada = %2\ntasa = %3\ntasa · δ · entrada = %4\n"
                          "cambio guardado (peso nuevo − anterior) = %5")
        .arg(number(origin.delta), number(origin.input), number(origin.rate), number(origin.product),
             number(origin.change));
}
