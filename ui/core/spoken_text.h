// What a screen reader is told after each action and while a trainer runs:
// short Spanish sentences with the numbers the student needs, no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace spoken {

// The nine weights' names in WeightVector order: w11 .. u0.
inline constexpr std::array<std::string_view, 9> kWeightNames = {"w11", "w12", "w21", "w22", "v1",
                                                                 "v2",  "u1",  "u2",  "u0"};
using Weights = std::array<double, 9>;

// A count as the chart writes it: four digits together, groups of three from
// five digits on ("1676", "27 974").
std::string Count(std::int64_t n);

// "Evaluar" on example `example` (1..4): "Ej 3: salida 0,987, objetivo 1",
// the target being the example's XOR.
std::string Evaluation(int example, double output, std::string_view separator);
// "Inicializar": "Pesos nuevos: w11 0,123, w12 0,000, …" all nine.
std::string NewWeights(const Weights& weights, std::string_view separator);
// "Añadir Ruido": the amplitude and the weight that moved most, and that the
// labels show it at the next step.
std::string Noise(int amplitude, const Weights& before, const Weights& after, std::string_view separator);
// One backpropagation step (F7) on pattern `pattern` (1..4) with |s - y| =
// `error`; `epochError` when the step closed an epoch (negative otherwise).
std::string BackpropStep(int pattern, double error, double epochError, std::string_view separator);
// One generation (F8): its best error.
std::string Generation(double bestError, std::string_view separator);
// "Inicializa": the population drawn and its first individual, now in the weights.
std::string NewPopulation(int size, const Weights& first, std::string_view separator);
// A running trainer's progress, or the chart's when asked: points so far and the newest error.
std::string Progress(std::string_view running, std::int64_t points, double lastError, std::string_view separator);
// A running trainer whose every step fails with `message`.
std::string Failing(std::string_view trainer, std::string_view message);

// The track bars' values in their units: "200 ms", "tasa 1,001", "3 genes", "amplitud 20".
std::string IntervalValue(int ms);
std::string RateValue(double rate, std::string_view separator);
std::string GenesValue(int genes);
std::string AmplitudeValue(int amplitude);

}  // namespace spoken
