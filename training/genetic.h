// The genetic trainer: 30 weight vectors, one generation per tick.
#pragma once

#include "model/network.h"
#include "model/random_source.h"
#include "training/network_view.h"

#include <array>
#include <cstdint>
#include <optional>

// An individual is a weight vector; its genes 1 to 9 are the weights in order.
using Individual = WeightVector;

// What scoring one individual found: the genes it scored, the outputs of both
// hidden neurons and of the network on each pattern, and the summed error.
// An individual's error depends on its genes alone, so a slot whose genes
// still match is not scored again.
struct SlotScore {
    using PerPattern = std::array<double, TrainingSet::kCount>;
    Individual genes{};
    PerPattern h1{}, h2{}, y{};
    double error = 0;
    bool valid = false;
};

// The population, the scratch copy of its best half and each slot's score.
// Slots are numbered 1 to 30 (elites 1 to 15), as the trainer's steps name them.
struct GeneticState {
    static constexpr int kSize = 30;
    static constexpr int kElites = 15;
    static constexpr int kMutants = 7;
    static constexpr int kChildren = 6;

    std::array<Individual, kSize> population{};
    std::array<Individual, kElites> eliteBuffer{};
    std::array<SlotScore, kSize> scores{};  // moves with its slot through the rebuild

    Individual& slot(int i) { return population[static_cast<std::size_t>(i - 1)]; }
    const Individual& slot(int i) const { return population[static_cast<std::size_t>(i - 1)]; }
};

// One individual's score within a generation. The slot is held as a double
// and read back by rounding.
struct RankEntry {
    double error;
    double slot;
};

// Copies slot 1 into the network's weights and shows them.
void ShowFirstIndividual(NetworkState& net, const GeneticState& ga, NetworkView& view);

// Loads individual i (1..30) into the network's weights and returns its
// output for the current inputs. The weights stay loaded.
double EvaluateIndividual(NetworkState& net, const GeneticState& ga, int i);

// Reseeds (from the clock, or with `seed` when one is given) and fills every
// gene of every slot with n * (0.5 - r), n in 0..39, then shows slot 1, shows
// the whole network and clears the chart: a trainer's start clears the chart
// itself, as InitBackprop does.
void InitPopulation(NetworkState& net, GeneticState& ga, RandomSource& random, NetworkView& view,
                    std::optional<std::uint64_t> seed = std::nullopt);

// One generation: scores and ranks all 30, plots the best error, shows the
// individual that was in slot 1, then rebuilds slots 1 to 28 from the 15 best
// with `genes` (1..9) replacement draws per mutant. Slots 29 and 30 are kept.
// Only slots whose genes changed since they were last scored are scored
// again; the outcome is the same, bit for bit, as scoring all 30.
void GeneticTick(NetworkState& net, GeneticState& ga, RandomSource& random, NetworkView& view, int genes);
