// Evaluation of one XOR example chosen in the window.
#pragma once

#include "model/network.h"
#include "training/network_view.h"

// Sets the inputs of example `index` (0..3; any other index keeps them), stores
// the forward pass into y and shows the network.
void EvaluateExample(NetworkState& net, int index, NetworkView& view);
