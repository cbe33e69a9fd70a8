// Neuron outputs on a copy of the weights, names of two-input functions, weight history.
#include "training/inspection.h"

#include "model/wide_exp.h"

#include <cmath>

namespace {

// The logistic function without the overflow error: an exponential beyond
// the range of long double is an output of exactly 0.
double SaturatingSigmoid(long double a)
{
    const long double e = LongDoubleExp(-a);
    return std::isinf(e) ? 0.0 : static_cast<double>(1.0L / (1.0L + e));
}

// The step a backpropagation tick adds to a weight, formed as the trainer
// forms it: left to right in long double, then rounded to double.
double Step(double rate, double delta, double input)
{
    return static_cast<double>(static_cast<long double>(rate) * delta * input);
}

// The net input of the neuron whose weights are `weights`, on inputs x1 and x2.
double Net(const WeightVector& w, const NeuronWeights& weights, double x1, double x2)
{
    return static_cast<double>(static_cast<long double>(x1) * w[weights[0]]
                               + static_cast<long double>(x2) * w[weights[1]] + w[weights[2]]);
}

}  // namespace

double NeuronOutput(const WeightVector& w, Neuron neuron, double x1, double x2)
{
    const double h1 = SaturatingSigmoid(Net(w, kHidden1Weights, x1, x2));
    if (neuron == Neuron::Hidden1)
        return h1;
    const double h2 = SaturatingSigmoid(Net(w, kHidden2Weights, x1, x2));
    if (neuron == Neuron::Hidden2)
        return h2;
    return SaturatingSigmoid(Net(w, kOutputWeights, h1, h2));
}

std::array<double, 4> PatternOutputs(const WeightVector& weights, Neuron neuron)
{
    std::array<double, 4> outputs{};
    for (std::size_t k = 0; k < outputs.size(); ++k)
        outputs[k] = NeuronOutput(weights, neuron, TrainingSet::X1[k], TrainingSet::X2[k]);
    return outputs;
}

std::string GateName(const std::array<double, 4>& outputs)
{
    // Bit k is the output on pattern k + 1: (0,0), (1,0), (0,1), (1,1). An
    // output near 0.5 is no answer yet, however it would round: all four at
    // 0.500 are not "siempre 1".
    int table = 0;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        if (outputs[k] > kClearlyZero && outputs[k] < kClearlyOne)
            return kUndecidedGate;
        table |= (outputs[k] >= kClearlyOne ? 1 : 0) << k;
    }
    static const char* const kNames[16] = {
        "siempre 0",   // 0000
        "NOR",         // 1000: only (0,0)
        "x1 Y NO x2",  // 0100: only (1,0)
        "NO x2",       // 1100
        "x2 Y NO x1",  // 0010: only (0,1)
        "NO x1",       // 1010
        "XOR",         // 0110
        "NAND",        // 1110
        "AND",         // 0001
        "XNOR",        // 1001
        "x1",          // 0101
        "x1 O NO x2",  // 1101
        "x2",          // 0011
        "x2 O NO x1",  // 1011
        "OR",          // 0111
        "siempre 1",   // 1111
    };
    return kNames[table];
}

void RecordAction(WeightOrigins& origins, WeightOrigin::Action action, std::int64_t generation)
{
    for (WeightOrigin& origin : origins)
        origin = {action, generation, 0, 0, 0, 0};
}

void RecordBackpropStep(WeightOrigins& origins, const WeightVector& before, const NetworkState& net,
                        const BackpropTrace& trace, double rate)
{
    // Per weight: the delta of the neuron it feeds and the input it
    // multiplies (1 for a bias).
    std::array<double, 9> deltas{};
    std::array<double, 9> inputs{};
    const auto feeds = [&](const NeuronWeights& weights, double delta, double first, double second) {
        const std::array<double, 3> multiplied = {first, second, 1};
        for (std::size_t k = 0; k < weights.size(); ++k) {
            deltas[weights[k]] = delta;
            inputs[weights[k]] = multiplied[k];
        }
    };
    feeds(kHidden1Weights, trace.delta1, net.x1, net.x2);
    feeds(kHidden2Weights, trace.delta2, net.x1, net.x2);
    feeds(kOutputWeights, trace.delta, net.h1, net.h2);
    const WeightVector after = GetWeights(net);
    for (std::size_t i = 0; i < origins.size(); ++i)
        if (after[i] != before[i])
            origins[i] = {WeightOrigin::Action::Backprop,
                          0,
                          deltas[i],
                          inputs[i],
                          rate,
                          Step(rate, deltas[i], inputs[i]),
                          after[i] - before[i]};
}
