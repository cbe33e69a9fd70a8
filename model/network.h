// The one 2-2-1 sigmoid network, the XOR table it learns and its forward pass.
#pragma once

#include <array>
#include <cstdint>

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

// The nine weights as one flat buffer: w11, w12, w21, w22, v1, v2, u1, u2, u0.
// It is also the gene order of an individual and the order of every random draw.
using WeightVector = std::array<double, 9>;

// The members of NetworkState that make up a WeightVector, in its order.
inline constexpr std::array<double NetworkState::*, 9> kWeightOrder = {
    &NetworkState::w11, &NetworkState::w12, &NetworkState::w21, &NetworkState::w22, &NetworkState::v1,
    &NetworkState::v2,  &NetworkState::u1,  &NetworkState::u2,  &NetworkState::u0,
};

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
