// Evaluation of one XOR example.
#include "training/evaluate.h"

void EvaluateExample(NetworkState& net, int index, NetworkView& view)
{
    // The examples are listed in pattern order, so example i is pattern i + 1.
    if (index >= 0 && index < TrainingSet::kCount) {
        const auto i = static_cast<std::size_t>(index);
        net.x1 = TrainingSet::X1[i];
        net.x2 = TrainingSet::X2[i];
    }
    net.y = Forward(net);
    view.ShowNetwork();
}
