// On-line backpropagation: one pattern per tick, all nine weights updated.
#pragma once

#include "model/network.h"
#include "model/random_source.h"
#include "training/network_view.h"

#include <cstdint>
#include <optional>

// The trainer's own values, beside the network; zero at start-up.
struct BackpropState {
    double learningRate = 0;  // step size of every update
    double epochError = 0;    // summed |s - y| since the last plotted point
};

// The learning rate a position of the rate track bar stands for.
constexpr double LearningRateAt(int position)
{
    return position / 1000.0;
}

// Reseeds, draws each weight as n * (0.5 - r) with n in {0, 1}, shows the
// network, rewinds to pattern 1, takes the learning rate and clears the chart.
// The partial epoch error is kept. The reseed reads the clock, or takes
// `seed` when one is given.
void InitBackprop(NetworkState& net, BackpropState& bp, RandomSource& random, NetworkView& view, int ratePosition,
                  std::optional<std::uint64_t> seed = std::nullopt);

// The deltas of one tick: the output's and the two hidden neurons'.
struct BackpropTrace {
    double delta = 0, delta1 = 0, delta2 = 0;
};

// Presents the pattern at the cursor and updates the weights once; every
// fourth pattern plots the epoch's summed error. A cursor outside 1..4 starts
// a new epoch at pattern 1. An overflow leaves weights, cursor and error alone.
// When `trace` is given it receives the tick's deltas.
void BackpropTick(NetworkState& net, BackpropState& bp, NetworkView& view, BackpropTrace* trace = nullptr);

// Reseeds and moves each weight by (0.5 - r) * amplitude; refreshes nothing.
void AddNoise(NetworkState& net, RandomSource& random, int amplitude);
