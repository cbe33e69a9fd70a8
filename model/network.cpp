// The forward pass of the 2-2-1 network.
#include "model/network.h"

#include "model/overflow_error.h"
#include "model/wide_exp.h"

#include <cassert>
#include <cmath>

// Walks the same kWeightOrder table as SetWeights, so a vector read here and written back restores
// each weight to its own member.
WeightVector GetWeights(const NetworkState& net)
{
    WeightVector weights{};
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = net.*kWeightOrder[i];
    return weights;
}

void SetWeights(NetworkState& net, const WeightVector& weights)
{
    for (std::size_t i = 0; i < weights.size(); ++i)
        net.*kWeightOrder[i] = weights[i];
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

// The output unit reads h1 and h2, so both hidden units come first. If the output unit throws,
// they already hold the new values.
double Forward(NetworkState& net)
{
    net.h1 = SigmoidUnit(net.x1, net.w11, net.x2, net.w21, net.u1);
    net.h2 = SigmoidUnit(net.x1, net.w12, net.x2, net.w22, net.u2);
    return SigmoidUnit(net.h1, net.v1, net.h2, net.v2, net.u0);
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
