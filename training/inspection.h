// Read-only views into the network for the hover popups: a neuron's output
// anywhere on the input square, the logic function it computes, and what last
// set each weight.
#pragma once

#include "model/network.h"
#include "training/backprop.h"

#include <cstdint>

#include <array>
#include <string>

enum class Neuron { Hidden1, Hidden2, Output };

// The output of `neuron` for inputs (x1, x2) under `weights`. Works on its own
// copy: it never touches a NetworkState and never throws; where the
// exponential would overflow the neuron is simply saturated at 0.
double NeuronOutput(const WeightVector& weights, Neuron neuron, double x1, double x2);

// The neuron's outputs on the four XOR patterns, in pattern order.
std::array<double, 4> PatternOutputs(const WeightVector& weights, Neuron neuron);

// An output counts as a clear 0 up to kClearlyZero and as a clear 1 from
// kClearlyOne on; in between the neuron has not decided that pattern.
inline constexpr double kClearlyZero = 0.3;
inline constexpr double kClearlyOne = 0.7;

// The two-input logic function the outputs form, as the program names it:
// "XOR", "AND", "x1", "NO x2", "siempre 0", ...; kUndecidedGate when any
// output lies between a clear 0 and a clear 1.
std::string GateName(const std::array<double, 4>& outputs);
inline constexpr const char* kUndecidedGate = "sin decidir";

// What last set one weight.
struct WeightOrigin {
    // Other: an action the history has no words of its own for.
    enum class Action { None, InitBackprop, Noise, InitPopulation, Generation, Backprop, Other };
    Action action = Action::None;
    std::int64_t generation = 0;  // Generation: its number since "Inicializa"
    // Backprop: the step that changed it. `product` is rate · delta · input as
    // the trainer computed it; `change` is the new weight less the old one,
    // which differs from it by the rounding of their sum to double.
    double delta = 0, input = 0, rate = 0, product = 0, change = 0;
};
using WeightOrigins = std::array<WeightOrigin, 9>;  // in WeightVector order

// Every weight was just set by `action` (anything but Backprop).
void RecordAction(WeightOrigins& origins, WeightOrigin::Action action, std::int64_t generation = 0);

// A backpropagation tick took the weights from `before` to those of `net`:
// each weight it changed gets the tick's delta, input, rate and change.
void RecordBackpropStep(WeightOrigins& origins, const WeightVector& before, const NetworkState& net,
                        const BackpropTrace& trace, double rate);
