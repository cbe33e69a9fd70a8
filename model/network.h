// The one 2-2-1 sigmoid network, the XOR table it learns and its forward pass.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// The network record shared by the window and both trainers. Zero-filled at
// start-up, so patternCursor starts at 0, outside the table.
struct NetworkState {
    double w11 = 0, w12 = 0, w21 = 0, w22 = 0;  // input i to hidden j
    double v1 = 0, v2 = 0;                      // hidden j to output
    double u1 = 0, u2 = 0, u0 = 0;              // biases of hidden 1, hidden 2, output
    double h1 = 0, h2 = 0;                      // hidden outputs of the last forward pass
    double x1 = 0, x2 = 0;                      // inputs
    double s = 0;                               // target of the pattern last loaded
    double y = 0;                               // output, stored by the caller of Forward
    std::int32_t patternCursor = 0;             // 1-based pattern to use next
};

// The nine weights as one flat buffer, in the order of kWeights.
using WeightVector = std::array<double, 9>;

// A weight: its member of NetworkState and its name.
struct Weight {
    double NetworkState::*member;
    const char* name;
};

// The one order of the nine weights: w11, w12, w21, w22, v1, v2, u1, u2, u0.
// It is the order of a WeightVector, the gene order of an individual, the
// order of every random draw and the order in which the window lists them.
inline constexpr std::array<Weight, 9> kWeights = {{
    {&NetworkState::w11, "w11"},
    {&NetworkState::w12, "w12"},
    {&NetworkState::w21, "w21"},
    {&NetworkState::w22, "w22"},
    {&NetworkState::v1, "v1"},
    {&NetworkState::v2, "v2"},
    {&NetworkState::u1, "u1"},
    {&NetworkState::u2, "u2"},
    {&NetworkState::u0, "u0"},
}};

// The position of a weight in kWeights, and so in a WeightVector.
constexpr std::size_t WeightIndex(double NetworkState::*member)
{
    std::size_t i = 0;
    while (i < kWeights.size() && kWeights[i].member != member)
        ++i;
    return i;
}

// A neuron's weights as positions in a WeightVector, in the order SigmoidUnit
// takes them: the weight of its first input, of its second, and its bias.
using NeuronWeights = std::array<std::size_t, 3>;
inline constexpr NeuronWeights kHidden1Weights = {WeightIndex(&NetworkState::w11), WeightIndex(&NetworkState::w21),
                                                  WeightIndex(&NetworkState::u1)};
inline constexpr NeuronWeights kHidden2Weights = {WeightIndex(&NetworkState::w12), WeightIndex(&NetworkState::w22),
                                                  WeightIndex(&NetworkState::u2)};
inline constexpr NeuronWeights kOutputWeights = {WeightIndex(&NetworkState::v1), WeightIndex(&NetworkState::v2),
                                                 WeightIndex(&NetworkState::u0)};
// Every weight is one of exactly one neuron's.
static_assert([] {
    std::array<int, kWeights.size()> uses{};
    for (const NeuronWeights& neuron : {kHidden1Weights, kHidden2Weights, kOutputWeights})
        for (const std::size_t i : neuron) {
            if (i >= uses.size())
                return false;
            ++uses[i];
        }
    // std::all_of rather than its ranges form, which the browser edition's libc++ lacks.
    return std::all_of(uses.begin(), uses.end(), [](int n) { return n == 1; });
}());

// Copies exactly the nine weights out of and into the network.
WeightVector GetWeights(const NetworkState& net);
void SetWeights(NetworkState& net, const WeightVector& weights);

// The four XOR patterns, numbered 1 to 4 as the evaluation panel lists them.
struct TrainingSet {
    static constexpr int kCount = 4;
    static constexpr std::array<std::int32_t, kCount> X1 = {0, 1, 0, 1};
    static constexpr std::array<std::int32_t, kCount> X2 = {0, 0, 1, 1};
    static constexpr std::array<std::int32_t, kCount> S = {0, 1, 1, 0};
    static constexpr bool contains(std::int32_t k) { return k >= 1 && k <= kCount; }
};

// The logistic function 1 / (1 + e^-a), computed in long double and rounded
// to double. Throws OverflowError where e^-a leaves the long double range.
double Sigmoid(double a);

// One neuron: Sigmoid of x1 * wa + x2 * wb + bias, formed left to right in
// long double and rounded to double before the activation.
double SigmoidUnit(double x1, double wa, double x2, double wb, double bias);

// Hidden outputs into h1 and h2, then the network's output, which the caller
// stores into y itself. Reads x1, x2 and the weights only.
double Forward(NetworkState& net);

// Loads pattern k (1..4) into x1, x2 and s.
void LoadPattern(NetworkState& net, std::int32_t k);
