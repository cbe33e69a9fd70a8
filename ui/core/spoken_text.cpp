// The sentences a screen reader speaks, built from plain numbers.
#include "ui/core/spoken_text.h"

#include "ui/core/value_format.h"

#include <cmath>
#include <cstddef>

namespace spoken {

namespace {

// Builds Spanish sentences by joining fixed phrases with numbers; every function returns a new
// string and no state is kept between calls. Doubles go through ValueFormat with the caller's
// separator, so they carry three decimals, while whole numbers are written plainly, except the
// point count in Progress, which Count groups. WeightList gives NewWeights and NewPopulation the
// same wording for the nine weights.
std::string Value(double v, std::string_view separator)
{
    return ValueFormat(v, separator);
}

std::string WeightList(const Weights& weights, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (i > 0)
            text += ", ";
        // Names and weights are paired by index, so both arrays must keep the same order and
        // length.
        text += std::string(kWeightNames[i]) + " " + Value(weights[i], separator);
    }
    return text;
}

// The XOR of example k (1..4), whose inputs are [0 0], [1 0], [0 1], [1 1].
int ExampleTarget(int example)
{
    // Any number outside 1..4 also gives 0.
    return example == 2 || example == 3 ? 1 : 0;
}

}  // namespace

std::string Count(std::int64_t n)
{
    std::string digits = std::to_string(n);
    if (n > -10'000 && n < 10'000)
        return digits;
    // The sign is set apart so that grouping counts digits only. Working on the text avoids
    // negating n, which would overflow for the smallest 64-bit value.
    const std::size_t sign = n < 0 ? 1 : 0;
    std::string text = digits.substr(0, sign);
    const std::size_t length = digits.size() - sign;
    for (std::size_t i = 0; i < length; ++i) {
        // A space goes in wherever a multiple of three digits remains: 27974 has length 5, so it
        // falls at i = 2, giving "27 974". The i > 0 test keeps 123456 from starting with a space.
        if (i > 0 && (length - i) % 3 == 0)
            text += ' ';
        text += digits[sign + i];
    }
    return text;
}

std::string Evaluation(int example, double output, std::string_view separator)
{
    return "Ej " + std::to_string(example) + ": salida " + Value(output, separator) + ", objetivo "
        + std::to_string(ExampleTarget(example));
}

std::string NewWeights(const Weights& weights, std::string_view separator)
{
    return "Pesos nuevos: " + WeightList(weights, separator);
}

std::string Noise(int amplitude, const Weights& before, const Weights& after, std::string_view separator)
{
    // Sizes are compared without sign and strictly, so the first of equal changes wins; if nothing
    // moved, w11 is named with a change of zero.
    std::size_t most = 0;
    for (std::size_t i = 1; i < before.size(); ++i)
        if (std::abs(after[i] - before[i]) > std::abs(after[most] - before[most]))
            most = i;
    // Keeps its sign, so a weight that fell is spoken with a minus.
    const double change = after[most] - before[most];
    // The labels keep the old weights until the next step shows them.
    return "Ruido de amplitud " + std::to_string(amplitude) + " añadido a los 9 pesos; el que más cambió, "
        + std::string(kWeightNames[most]) + ", en " + Value(change, separator) + ", ahora "
        + Value(after[most], separator) + "; se muestran en el próximo paso";
}

std::string BackpropStep(int pattern, double error, double epochError, std::string_view separator)
{
    std::string text = "Paso con Ej " + std::to_string(pattern) + ": error " + Value(error, separator);
    // An epoch error of exactly 0 is still spoken; only a negative value means no epoch closed.
    if (epochError >= 0)
        text += "; época completa, error " + Value(epochError, separator);
    return text;
}

std::string Generation(double bestError, std::string_view separator)
{
    return "Generación: mejor error " + Value(bestError, separator);
}

std::string NewPopulation(int size, const Weights& first, std::string_view separator)
{
    return "Población nueva de " + std::to_string(size)
        + " individuos; el primero en los pesos: " + WeightList(first, separator);
}

std::string Progress(std::string_view running, std::int64_t points, double lastError, std::string_view separator)
{
    std::string text;
    if (!running.empty())
        text = std::string(running) + ": ";
    // With no points there is no newest error, so lastError is left unread.
    if (points == 0)
        return text + "sin puntos";
    return text + Count(points) + (points == 1 ? " punto" : " puntos") + ", último error "
        + Value(lastError, separator);
}

std::string Failing(std::string_view trainer, std::string_view message)
{
    return std::string(trainer) + " no avanza: cada paso falla con " + std::string(message);
}

std::string IntervalValue(int ms)
{
    return std::to_string(ms) + " ms";
}

std::string RateValue(double rate, std::string_view separator)
{
    return "tasa " + Value(rate, separator);
}

std::string GenesValue(int genes)
{
    return std::to_string(genes) + (genes == 1 ? " gen" : " genes");
}

std::string AmplitudeValue(int amplitude)
{
    return "amplitud " + std::to_string(amplitude);
}

}  // namespace spoken
