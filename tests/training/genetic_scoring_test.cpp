// The genetic trainer's kept scores against scoring all 30 individuals in
// every generation: the same population, network, points and draws, bit for bit.
#include "training/genetic.h"

#include "model/overflow_error.h"
#include "training/fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>

namespace {

// A clock-free source: every reseed takes the next seed, so two of them draw alike.
class CountingReseedRandom : public ClockRandomSource {
public:
    void ReseedFromClock() override { Seed(++m_reseeds); }

private:
    std::uint64_t m_reseeds = 0;
};

// One generation that scores every individual through the network, in slot order.
void PlainGeneticTick(NetworkState& net, GeneticState& ga, RandomSource& random, NetworkView& view, int genes)
{
    std::array<RankEntry, GeneticState::kSize> rank{};
    for (int i = 1; i <= GeneticState::kSize; ++i) {
        double error = 0;
        net.patternCursor = 1;
        do {
            LoadPattern(net, net.patternCursor);
            net.y = EvaluateIndividual(net, ga, i);
            error = static_cast<double>(error + std::fabs(static_cast<long double>(net.s) - net.y));
            ++net.patternCursor;
        } while (net.patternCursor != 5);
        rank[static_cast<std::size_t>(i - 1)] = {error, static_cast<double>(i)};
    }
    for (std::size_t a = 0; a + 1 < rank.size(); ++a)
        for (std::size_t b = a + 1; b < rank.size(); ++b)
            if (rank[a].error > rank[b].error)
                std::swap(rank[a], rank[b]);
    view.AppendError(rank[0].error);
    ShowFirstIndividual(net, ga, view);

    for (std::size_t j = 0; j < 15; ++j)
        ga.eliteBuffer[j] = ga.slot(static_cast<int>(std::lround(rank[j].slot)));
    for (int j = 1; j <= 15; ++j)
        ga.slot(j) = ga.eliteBuffer[static_cast<std::size_t>(j - 1)];
    const auto gene = [&random] {
        const std::int32_t n = random.UniformInt(40);
        const double r = random.UniformReal();
        return static_cast<double>(n * (0.5L - r));
    };
    for (int j = 1; j <= 7; ++j) {
        ga.slot(j + 15) = ga.slot(j);
        for (int m = 0; m < genes; ++m) {
            const auto g = static_cast<std::size_t>(random.UniformInt(9));
            ga.slot(j + 15)[g] = gene();
        }
    }
    for (int j = 1; j <= 6; ++j) {
        const std::int32_t t = 1 + random.UniformInt(8);
        for (std::int32_t g = 0; g < 9; ++g)
            ga.slot(j + 22)[static_cast<std::size_t>(g)] = ga.slot(g < t ? j : j + 1)[static_cast<std::size_t>(g)];
    }
}

std::uint64_t Bits(double v)
{
    // memcpy rather than std::bit_cast, which the browser build's libc++ 13 lacks.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Every field of the network, bit for bit.
std::array<std::uint64_t, 16> Fields(const NetworkState& n)
{
    return {Bits(n.w11), Bits(n.w12), Bits(n.w21), Bits(n.w22),
            Bits(n.v1),  Bits(n.v2),  Bits(n.u1),  Bits(n.u2),
            Bits(n.u0),  Bits(n.h1),  Bits(n.h2),  Bits(n.x1),
            Bits(n.x2),  Bits(n.s),   Bits(n.y),   static_cast<std::uint64_t>(n.patternCursor)};
}

std::vector<std::uint64_t> Genes(const GeneticState& ga)
{
    std::vector<std::uint64_t> bits;
    for (const Individual& individual : ga.population)
        for (const double g : individual)
            bits.push_back(Bits(g));
    for (const Individual& individual : ga.eliteBuffer)
        for (const double g : individual)
            bits.push_back(Bits(g));
    return bits;
}

std::vector<std::uint64_t> Points(const RecordingView& view)
{
    std::vector<std::uint64_t> bits;
    for (const double e : view.points)
        bits.push_back(Bits(e));
    return bits;
}

// Both trainers side by side: the one under test and the plain one.
struct Pair {
    NetworkState net, plainNet;
    GeneticState ga, plainGa;
    CountingReseedRandom random, plainRandom;
    RecordingView view, plainView;

    void initPopulation()
    {
        InitPopulation(net, ga, random, view);
        InitPopulation(plainNet, plainGa, plainRandom, plainView);
    }
    void tick(int genes)
    {
        GeneticTick(net, ga, random, view, genes);
        PlainGeneticTick(plainNet, plainGa, plainRandom, plainView, genes);
    }
    // Draws one number from each source too: equal draws mean equal sources.
    void expectSame(int generation)
    {
        ASSERT_EQ(Fields(net), Fields(plainNet)) << "network after generation " << generation;
        ASSERT_EQ(Genes(ga), Genes(plainGa)) << "population after generation " << generation;
        ASSERT_EQ(Points(view), Points(plainView)) << "points after generation " << generation;
        ASSERT_EQ(view.calls, plainView.calls) << "display calls after generation " << generation;
        ASSERT_EQ(random.UniformReal(), plainRandom.UniformReal()) << "draws after generation " << generation;
    }
};

TEST(GeneticScoring, MatchesScoringAllThirtyOverRandomGenerations)
{
    std::mt19937 pick(20240611);
    const auto chance = [&pick](int n) { return std::uniform_int_distribution<int>(0, n - 1)(pick) == 0; };
    Pair pair;
    for (int generation = 1; generation <= 10'000; ++generation) {
        if (chance(300))
            pair.initPopulation();  // "Inicializa", running or not
        if (chance(500)) {
            // A gene changed behind the trainer's back is scored afresh all the same.
            const auto slot = std::uniform_int_distribution<std::size_t>(0, 29)(pick);
            const auto gene = std::uniform_int_distribution<std::size_t>(0, 8)(pick);
            pair.ga.population[slot][gene] = pair.plainGa.population[slot][gene] += 0.25;
        }
        pair.tick(std::uniform_int_distribution<int>(1, 9)(pick));
        pair.view.calls.clear();
        pair.plainView.calls.clear();
        ASSERT_NO_FATAL_FAILURE(pair.expectSame(generation));
        if (pair.view.points.size() > 100) {
            pair.view.points.clear();
            pair.plainView.points.clear();
        }
    }
}

TEST(GeneticScoring, NeverInitialisedPopulationMatchesToo)
{
    Pair pair;
    for (int generation = 1; generation <= 50; ++generation) {
        pair.tick(1 + generation % 9);
        ASSERT_NO_FATAL_FAILURE(pair.expectSame(generation));
    }
}

TEST(GeneticScoring, AnOverflowStopsWhereScoringAllThirtyStops)
{
    Pair pair;
    pair.initPopulation();
    pair.tick(3);  // slots 1 to 15, 29 and 30 now keep their scores
    // Mutant 20 overflows in its first hidden neuron on pattern 1: the network
    // is left as the plain scoring leaves it when it throws there.
    pair.ga.slot(20)[6] = pair.plainGa.slot(20)[6] = -20000;
    EXPECT_THROW(GeneticTick(pair.net, pair.ga, pair.random, pair.view, 3), OverflowError);
    EXPECT_THROW(PlainGeneticTick(pair.plainNet, pair.plainGa, pair.plainRandom, pair.plainView, 3), OverflowError);
    EXPECT_EQ(Fields(pair.net), Fields(pair.plainNet));
    EXPECT_EQ(pair.net.patternCursor, 1);
    EXPECT_EQ(GetWeights(pair.net), pair.ga.slot(20));
    EXPECT_EQ(Genes(pair.ga), Genes(pair.plainGa));
}

}  // namespace
