// On-line backpropagation for the 2-2-1 sigmoid network.
#include "training/backprop.h"

#include <cmath>

void InitBackprop(NetworkState& net, BackpropState& bp, RandomSource& random, NetworkView& view, int ratePosition,
                  std::optional<std::uint64_t> seed)
{
    Reseed(random, seed);
    for (const Weight& weight : kWeights) {
        // Half of the weights start at exactly zero, the rest in (-0.5, 0.5].
        const std::int32_t n = random.UniformInt(2);
        const double r = random.UniformReal();
        net.*weight.member = static_cast<double>(n * (0.5L - r));
    }
    view.ShowNetwork();
    net.patternCursor = 1;
    bp.learningRate = LearningRateAt(ratePosition);
    view.ClearErrors();
}

void BackpropTick(NetworkState& net, BackpropState& bp, NetworkView& view, BackpropTrace* trace)
{
    // Before the first "Inicializar" the cursor is 0, after a generation it is 5:
    // either way the tick starts a new epoch at pattern 1.
    const std::int32_t k = TrainingSet::contains(net.patternCursor) ? net.patternCursor : 1;
    LoadPattern(net, k);
    const double y = Forward(net);  // may throw; nothing below has happened yet
    net.y = y;

    // Delta rule for the output, then the hidden deltas through the output
    // weights just updated. Products run left to right in long double and are
    // rounded to double where they are stored.
    using Wide = long double;
    const Wide r = bp.learningRate;
    const auto delta = static_cast<double>((net.s - Wide{y}) * y * (1 - Wide{y}));
    const auto add = [](double& weight, Wide step) { weight = static_cast<double>(weight + step); };
    add(net.v1, r * delta * net.h1);
    add(net.v2, r * delta * net.h2);
    add(net.u0, r * delta);
    const auto delta1 = static_cast<double>((1 - Wide{net.h1}) * net.h1 * net.v1 * delta);
    const auto delta2 = static_cast<double>((1 - Wide{net.h2}) * net.h2 * net.v2 * delta);
    add(net.w11, r * delta1 * net.x1);
    add(net.w12, r * delta2 * net.x1);
    add(net.w21, r * delta1 * net.x2);
    add(net.w22, r * delta2 * net.x2);
    add(net.u1, r * delta1);
    add(net.u2, r * delta2);
    if (trace)
        *trace = {delta, delta1, delta2};
    view.ShowNetwork();

    bp.epochError = static_cast<double>(bp.epochError + std::fabs(Wide{net.s} - y));
    net.patternCursor = k + 1;
    if (net.patternCursor > TrainingSet::kCount) {
        net.patternCursor = 1;
        view.AppendError(bp.epochError);
        bp.epochError = 0;
    }
}

void AddNoise(NetworkState& net, RandomSource& random, int amplitude)
{
    random.ReseedFromClock();
    for (const Weight& weight : kWeights) {
        const double r = random.UniformReal();
        net.*weight.member = static_cast<double>(net.*weight.member + (0.5L - r) * amplitude);
    }
}
