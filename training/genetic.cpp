// A genetic algorithm over the nine weights: elitism, mutation and one-point crossover.
#include "training/genetic.h"

#include <cmath>
#include <utility>

namespace {

// A gene drawn as n * (0.5 - r) with n in 0..39: a value in (-19.5, 19.5].
double RandomGene(RandomSource& random)
{
    const std::int32_t n = random.UniformInt(40);
    const double r = random.UniformReal();
    return static_cast<double>(n * (0.5L - r));
}

// Summed |s - y| of individual i over the four patterns. Leaves the cursor at
// 5 and the network holding individual i on pattern 4.
double ScoreIndividual(NetworkState& net, const GeneticState& ga, int i)
{
    double error = 0;
    net.patternCursor = 1;
    do {
        LoadPattern(net, net.patternCursor);
        net.y = EvaluateIndividual(net, ga, i);
        error = static_cast<double>(error + std::fabs(static_cast<long double>(net.s) - net.y));
        ++net.patternCursor;
    } while (net.patternCursor != TrainingSet::kCount + 1);
    return error;
}

} // namespace

void ShowFirstIndividual(NetworkState& net, const GeneticState& ga, NetworkView& view)
{
    SetWeights(net, ga.slot(1));
    view.ShowWeights();
}

double EvaluateIndividual(NetworkState& net, const GeneticState& ga, int i)
{
    SetWeights(net, ga.slot(i));
    return Forward(net);
}

void InitPopulation(NetworkState& net, GeneticState& ga, RandomSource& random, NetworkView& view)
{
    random.ReseedFromClock();
    for (Individual& individual : ga.population)
        for (double& gene : individual)
            gene = RandomGene(random);
    ShowFirstIndividual(net, ga, view);
}

void GeneticTick(NetworkState& net, GeneticState& ga, RandomSource& random,
                 NetworkView& view, int genes)
{
    constexpr int kSize = GeneticState::kSize;
    std::array<RankEntry, kSize> rank{};
    for (int i = 1; i <= kSize; ++i)
        rank[i - 1] = {ScoreIndividual(net, ga, i), static_cast<double>(i)};

    // Exchange sort, ascending by error; equal errors are never swapped, so
    // ties keep their slot order.
    for (int a = 0; a < kSize - 1; ++a)
        for (int b = a + 1; b < kSize; ++b)
            if (rank[a].error > rank[b].error)
                std::swap(rank[a], rank[b]);

    view.AppendError(rank[0].error);
    // Shows the best of the previous generation: slot 1 is not rebuilt yet.
    ShowFirstIndividual(net, ga, view);

    // Elites: the 15 best, best first.
    for (int j = 1; j <= GeneticState::kElites; ++j)
        ga.eliteBuffer[j - 1] = ga.slot(static_cast<int>(std::lround(rank[j - 1].slot)));
    for (int j = 1; j <= GeneticState::kElites; ++j)
        ga.slot(j) = ga.eliteBuffer[j - 1];

    // Mutants of the seven best; a gene may be redrawn more than once.
    for (int j = 1; j <= GeneticState::kMutants; ++j) {
        Individual& mutant = ga.slot(j + GeneticState::kElites);
        mutant = ga.slot(j);
        for (int m = 0; m < genes; ++m) {
            const std::int32_t g = random.UniformInt(9);
            mutant[static_cast<std::size_t>(g)] = RandomGene(random);
        }
    }

    // Children of neighbouring elites: genes 1..t from parent j, the rest from j + 1.
    constexpr int kFirstChild = GeneticState::kElites + GeneticState::kMutants + 1;
    for (int j = 1; j <= GeneticState::kChildren; ++j) {
        const std::int32_t t = 1 + random.UniformInt(8);
        Individual& child = ga.slot(j + kFirstChild - 1);
        const Individual& first = ga.slot(j);
        const Individual& second = ga.slot(j + 1);
        for (std::size_t gene = 0; gene < child.size(); ++gene)
            child[gene] = static_cast<std::int32_t>(gene) < t ? first[gene] : second[gene];
    }
}
