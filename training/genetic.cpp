// A genetic algorithm over the nine weights: elitism, mutation and one-point crossover.
#include "training/genetic.h"

#include "model/overflow_error.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

namespace {

using PerPattern = SlotScore::PerPattern;
// Each neuron's two weights and bias as gene positions, in the order SigmoidUnit takes them.
using GeneGroup = NeuronWeights;
constexpr GeneGroup kHidden1Genes = kHidden1Weights;
constexpr GeneGroup kHidden2Genes = kHidden2Weights;
constexpr GeneGroup kOutputGenes = kOutputWeights;

bool SameBits(double a, double b)
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
#else
    // The same without C++20's std::bit_cast, which emscripten's libc++ 13 lacks.
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
#endif
}

bool SameGenes(const Individual& a, const Individual& b, const GeneGroup& genes)
{
    return SameBits(a[genes[0]], b[genes[0]]) && SameBits(a[genes[1]], b[genes[1]])
        && SameBits(a[genes[2]], b[genes[2]]);
}

bool SameGenes(const Individual& a, const Individual& b)
{
    for (std::size_t g = 0; g < a.size(); ++g)
        if (!SameBits(a[g], b[g]))
            return false;
    return true;
}

bool SameValues(const PerPattern& a, const PerPattern& b)
{
    for (std::size_t p = 0; p < a.size(); ++p)
        if (!SameBits(a[p], b[p]))
            return false;
    return true;
}

// A hidden neuron's output on each pattern, as Forward computes it.
PerPattern HiddenOutputs(const Individual& g, const GeneGroup& genes)
{
    PerPattern out{};
    for (std::size_t p = 0; p < out.size(); ++p)
        out[p] = SigmoidUnit(TrainingSet::X1[p], g[genes[0]], TrainingSet::X2[p], g[genes[1]], g[genes[2]]);
    return out;
}

// The slots the rebuild made slot i from: a mutant's elite, a child's two
// parents. Their scores are where a rebuilt slot's unchanged neurons are found.
std::array<int, 2> SourcesOf(int i)
{
    constexpr int kFirstMutant = GeneticState::kElites + 1;
    constexpr int kFirstChild = kFirstMutant + GeneticState::kMutants;
    if (i >= kFirstMutant && i < kFirstChild)
        return {i - GeneticState::kElites, 0};
    if (i >= kFirstChild && i < kFirstChild + GeneticState::kChildren)
        return {i - kFirstChild + 1, i - kFirstChild + 2};
    return {0, 0};
}

// Scores the individual in slot i. A neuron whose weights are the same in a
// source slot's score takes its outputs from there: the same inputs give the
// same bits, so only the neurons the rebuild changed call the exponential.
SlotScore Score(const GeneticState& ga, int i)
{
    const Individual& g = ga.slot(i);
    std::array<const SlotScore*, 2> sources{};
    std::size_t count = 0;
    for (const int source : SourcesOf(i))
        if (source != 0 && ga.scores[static_cast<std::size_t>(source - 1)].valid)
            sources[count++] = &ga.scores[static_cast<std::size_t>(source - 1)];

    SlotScore score{g, {}, {}, {}, 0, true};
    const std::span<const SlotScore* const> found(sources.data(), count);
    const auto hidden = [&](const GeneGroup& genes, PerPattern SlotScore::*outputs) {
        for (const SlotScore* source : found)
            if (SameGenes(source->genes, g, genes)) {
                score.*outputs = source->*outputs;
                return;
            }
        score.*outputs = HiddenOutputs(g, genes);
    };
    hidden(kHidden1Genes, &SlotScore::h1);
    hidden(kHidden2Genes, &SlotScore::h2);

    // The output neuron also needs the same hidden outputs to give the same bits.
    const auto sameOutput = [&](const SlotScore* source) {
        return SameGenes(source->genes, g, kOutputGenes) && SameValues(source->h1, score.h1)
            && SameValues(source->h2, score.h2);
    };
    const auto reused = std::find_if(found.begin(), found.end(), sameOutput);
    if (reused != found.end()) {
        score.y = (*reused)->y;
    } else {
        const auto [v1, v2, u0] = kOutputGenes;
        for (std::size_t p = 0; p < score.y.size(); ++p)
            score.y[p] = SigmoidUnit(score.h1[p], g[v1], score.h2[p], g[v2], g[u0]);
    }

    // Summed as the plain scoring sums it, pattern by pattern.
    for (std::size_t p = 0; p < score.y.size(); ++p) {
        const long double miss = std::fabs(static_cast<long double>(TrainingSet::S[p]) - score.y[p]);
        score.error = static_cast<double>(score.error + miss);
    }
    return score;
}

// A gene drawn as n * (0.5 - r) with n in 0..39: a value in (-19.5, 19.5].
double RandomGene(RandomSource& random)
{
    const std::int32_t n = random.UniformInt(40);
    const double r = random.UniformReal();
    return static_cast<double>(n * (0.5L - r));
}

// Summed |s - y| of individual i over the four patterns, the plain way: through
// the network. Leaves the cursor at 5 and the network holding individual i on
// pattern 4.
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

}  // namespace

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

void InitPopulation(NetworkState& net, GeneticState& ga, RandomSource& random, NetworkView& view,
                    std::optional<std::uint64_t> seed)
{
    Reseed(random, seed);
    for (Individual& individual : ga.population)
        for (double& gene : individual)
            gene = RandomGene(random);
    ga.scores = {};
    ShowFirstIndividual(net, ga, view);
    view.ShowNetwork();
    view.ClearErrors();
}

void GeneticTick(NetworkState& net, GeneticState& ga, RandomSource& random, NetworkView& view, int genes)
{
    constexpr int kSize = GeneticState::kSize;
    std::array<RankEntry, kSize> rank{};
    try {
        for (int i = 1; i <= kSize; ++i) {
            SlotScore& score = ga.scores[static_cast<std::size_t>(i - 1)];
            if (!score.valid || !SameGenes(score.genes, ga.slot(i)))
                score = Score(ga, i);
            rank[i - 1] = {score.error, static_cast<double>(i)};
        }
    } catch (const OverflowError&) {
        // Scoring through the network in slot order stops at the same
        // individual and leaves the network as scoring all 30 does.
        for (int i = 1; i <= kSize; ++i)
            ScoreIndividual(net, ga, i);
        throw;
    }
    // The network as scoring all 30 in slot order leaves it: individual 30 on
    // pattern 4, the cursor past the last pattern.
    const SlotScore& last = ga.scores.back();
    SetWeights(net, ga.slot(kSize));
    LoadPattern(net, TrainingSet::kCount);
    net.h1 = last.h1.back();
    net.h2 = last.h2.back();
    net.y = last.y.back();
    net.patternCursor = TrainingSet::kCount + 1;

    // Exchange sort, ascending by error; equal errors are never swapped, so
    // ties keep their slot order.
    for (int a = 0; a < kSize - 1; ++a)
        for (int b = a + 1; b < kSize; ++b)
            if (rank[a].error > rank[b].error)
                std::swap(rank[a], rank[b]);

    view.AppendError(rank[0].error);
    // Shows the best of the previous generation: slot 1 is not rebuilt yet.
    ShowFirstIndividual(net, ga, view);

    // Elites: the 15 best, best first, each with its score.
    std::array<SlotScore, GeneticState::kElites> eliteScores;
    for (int j = 1; j <= GeneticState::kElites; ++j) {
        const int from = static_cast<int>(std::lround(rank[j - 1].slot));
        ga.eliteBuffer[j - 1] = ga.slot(from);
        eliteScores[j - 1] = ga.scores[static_cast<std::size_t>(from - 1)];
    }
    for (int j = 1; j <= GeneticState::kElites; ++j) {
        ga.slot(j) = ga.eliteBuffer[j - 1];
        ga.scores[static_cast<std::size_t>(j - 1)] = eliteScores[j - 1];
    }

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
