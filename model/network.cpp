// The forward pass of the 2-2-1 network.
#include "model/network.h"

#include "model/overflow_error.h"
#include "model/wide_exp.h"

#include <cassert>
#include <cmath>

WeightVector GetWeights(const NetworkState& net)
{
    WeightVector weights{};
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = net.*kWeights[i].member;
    return weights;
}

void SetWeights(NetworkState& net, const WeightVector& weights)
{
    for (std::size_t i = 0; i < weights.size(); ++i)
        net.*kWeights[i].member = weights[i];
}

// Only a very negative input can overflow. For a large positive one the exponential shrinks to 0
// and the result is exactly 1.
double Sigmoid(double a)
{
    // An infinite exponential would silently give an output of 0; the
    // network reports it as an overflow instead.
    const long double e = LongDoubleExp(-static_cast<long double>(a));
    if (std::isinf(e))
        throw OverflowError();
    return static_cast<double>(1.0L / (1.0L + e));
}

double SigmoidUnit(double x1, double wa, double x2, double wb, double bias)
{
    const long double sum = static_cast<long double>(x1) * wa + static_cast<long double>(x2) * wb + bias;
    return Sigmoid(static_cast<double>(sum));
}

namespace {

// The neuron whose weights are `weights`, on inputs x1 and x2.
double Unit(const NetworkState& net, const NeuronWeights& weights, double x1, double x2)
{
    const auto weight = [&net](std::size_t i) { return net.*kWeights[i].member; };
    return SigmoidUnit(x1, weight(weights[0]), x2, weight(weights[1]), weight(weights[2]));
}

}  // namespace

double Forward(NetworkState& net)
{
    net.h1 = Unit(net, kHidden1Weights, net.x1, net.x2);
    net.h2 = Unit(net, kHidden2Weights, net.x1, net.x2);
    return Unit(net, kOutputWeights, net.h1, net.h2);
}

void LoadPattern(NetworkState& net, std::int32_t k)
{
    assert(TrainingSet::contains(k));
    // Pattern 2 becomes index 1: inputs 1 and 0, target 1.
    const auto i = static_cast<std::size_t>(k - 1);
    net.x1 = TrainingSet::X1[i];
    net.x2 = TrainingSet::X2[i];
    net.s = TrainingSet::S[i];
}
