// The genetic trainer: initialisation and one generation, draw by draw.
#include "training/genetic.h"

#include "training/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

double Logistic(double a)
{
    return 1 / (1 + std::exp(-a));
}

// Output of an individual on one pattern, written out independently.
double Output(const Individual& g, double x1, double x2)
{
    // An individual's nine genes are laid out as x1 to both hidden neurons (0, 1), x2 to both (2,
    // 3), hidden to output (4, 5), then the biases of hidden 1, hidden 2 and output (6, 7, 8).
    const double h1 = Logistic(x1 * g[0] + x2 * g[2] + g[6]);
    const double h2 = Logistic(x1 * g[1] + x2 * g[3] + g[7]);
    return Logistic(h1 * g[4] + h2 * g[5] + g[8]);
}

// Sums the absolute errors against XOR over the four patterns, so it runs from 0 to 4. An
// individual of zeros outputs 0.5 on each pattern and scores 2.
double Error(const Individual& g)
{
    return std::fabs(0 - Output(g, 0, 0)) + std::fabs(1 - Output(g, 1, 0)) + std::fabs(1 - Output(g, 0, 1))
        + std::fabs(0 - Output(g, 1, 1));
}

// A population with every gene different, spread over (-19.5, 19.5].
GeneticState SpreadPopulation()
{
    GeneticState ga;
    ClockRandomSource random;
    // A fixed seed gives the same population in every run, so a failure can be reproduced.
    random.Seed(7);
    for (Individual& individual : ga.population)
        for (double& gene : individual)
            gene = 39 * random.UniformReal() - 19.5;
    return ga;
}

TEST(InitPopulation, FillsEveryGeneInOrderAndShowsSlotOne)
{
    GeneticState ga;
    NetworkState net;
    ScriptedRandom random;
    // 270 is 30 individuals of 9 genes. 40 and 7 share no factor, so a pair of draws would repeat
    // only after 280 genes and no two genes here get the same pair.
    for (int k = 0; k < 270; ++k) {
        random.ints.push_back(k % 40);
        random.reals.push_back((k % 7) / 7.0);
    }
    RecordingView view;
    InitPopulation(net, ga, random, view);

    // One reseed comes first, then an integer and a real for each gene, in that order: 541
    // entries.
    ASSERT_EQ(random.log.size(), 1u + 2 * 270);
    EXPECT_EQ(random.log[0], "reseed");
    EXPECT_EQ(random.log[1], "int40");
    EXPECT_EQ(random.log[2], "real");
    for (int slot = 1; slot <= 30; ++slot)
        for (int gene = 0; gene < 9; ++gene) {
            // Draws run gene by gene within a slot, then slot by slot. Slot 2, gene 0 takes k = 9,
            // so n = 9, r = 2/7 and the gene is 9 * (0.5 - 2/7), about 1.93.
            const int k = (slot - 1) * 9 + gene;
            const double expected = (k % 40) * (0.5 - (k % 7) / 7.0);
            EXPECT_DOUBLE_EQ(ga.slot(slot)[static_cast<std::size_t>(gene)], expected);
        }
    EXPECT_EQ(GetWeights(net), ga.slot(1));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"ShowWeights", "ShowNetwork", "ClearErrors"}));
}

TEST(InitPopulation, GenesLieWithinTheirRange)
{
    GeneticState ga;
    NetworkState net;
    ClockRandomSource random;
    RecordingView view;
    InitPopulation(net, ga, random, view);
    for (const Individual& individual : ga.population)
        for (const double gene : individual) {
            // The bounds differ because a gene is n * (0.5 - r): n = 39 with r = 0 reaches 19.5
            // itself, while -19.5 would take r = 1.
            EXPECT_GT(gene, -19.5);
            EXPECT_LE(gene, 19.5);
        }
}

TEST(GeneticTick, OneGenerationScoresRanksAndRebuilds)
{
    constexpr int kGenes = 2;
    GeneticState ga = SpreadPopulation();
    // The generation rewrites the slots in place, so the ranking and the untouched slots have to
    // be checked against this copy.
    const GeneticState before = ga;
    NetworkState net;
    RecordingView view;

    // Mutant j replaces genes (j % 9) and ((j + 4) % 9) with n = j and n = 39,
    // r = 0.25 and r = 0.75; child j is cut after gene j + 1 (cut points 2..7).
    ScriptedRandom random;
    for (int j = 1; j <= 7; ++j) {
        // The two gene indices never coincide, so both replacements survive. Mutant 1 gets 1 *
        // 0.25 = 0.25 in gene 1 and 39 * -0.25 = -9.75 in gene 5.
        random.ints.insert(random.ints.end(), {j % 9, j, (j + 4) % 9, 39});
        random.reals.insert(random.reals.end(), {0.25, 0.75});
    }
    for (int j = 1; j <= 6; ++j)
        random.ints.push_back(j);  // t - 1

    GeneticTick(net, ga, random, view, kGenes);

    // The ranking, by the exchange sort that never swaps equal errors.
    std::vector<std::pair<double, int>> rank;
    for (int i = 1; i <= 30; ++i)
        rank.emplace_back(Error(before.slot(i)), i);
    // A stable sort would not do here, because a swap can carry an individual past its equals:
    // errors 2 (A), 2 (B), 1 become 1, 2 (B), 2 (A).
    for (std::size_t a = 0; a + 1 < rank.size(); ++a)
        for (std::size_t b = a + 1; b < rank.size(); ++b)
            if (rank[a].first > rank[b].first)
                std::swap(rank[a], rank[b]);

    ASSERT_EQ(view.points.size(), 1u);
    // The tolerance allows for rounding, since Error is computed separately from the trainer's own
    // sum.
    EXPECT_NEAR(view.points[0], rank[0].first, 1e-13);
    EXPECT_LE(view.points[0], Error(before.slot(1)) + 1e-13);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"AppendError", "ShowWeights"}));

    // The network shows the slot 1 the generation began with; the scoring
    // left the cursor at 5 and individual 30 on pattern 4 in the rest.
    EXPECT_EQ(GetWeights(net), before.slot(1));
    EXPECT_EQ(net.patternCursor, 5);
    EXPECT_EQ(net.x1, 1);
    EXPECT_EQ(net.x2, 1);
    EXPECT_EQ(net.s, 0);
    EXPECT_NEAR(net.y, Output(before.slot(30), 1, 1), 1e-15);

    for (int j = 1; j <= 15; ++j)
        EXPECT_EQ(ga.slot(j), before.slot(rank[static_cast<std::size_t>(j - 1)].second)) << "elite " << j;
    // Slots 16 to 22 hold the mutants of the elites in 1 to 7. The parent can be read after the
    // tick because the loop above has pinned the elites down.
    for (int j = 1; j <= 7; ++j) {
        Individual mutant = ga.slot(j);
        mutant[static_cast<std::size_t>(j % 9)] = j * (0.5 - 0.25);
        mutant[static_cast<std::size_t>((j + 4) % 9)] = 39 * (0.5 - 0.75);
        EXPECT_EQ(ga.slot(j + 15), mutant) << "mutant " << j;
        const auto differing = std::count_if(mutant.begin(), mutant.end(), [&, g = 0](double v) mutable {
            return v != ga.slot(j)[static_cast<std::size_t>(g++)];
        });
        // At most, not exactly: a replacement may happen to equal the gene it replaces.
        EXPECT_LE(differing, kGenes);
    }
    for (int j = 1; j <= 6; ++j) {
        // The scripted draw j means a cut at t = j + 1. Child 1 takes genes 0 and 1 from slot 1
        // and genes 2 to 8 from slot 2.
        const int t = j + 1;
        for (int gene = 0; gene < 9; ++gene) {
            const Individual& parent = gene < t ? ga.slot(j) : ga.slot(j + 1);
            EXPECT_EQ(ga.slot(j + 22)[static_cast<std::size_t>(gene)], parent[static_cast<std::size_t>(gene)])
                << "child " << j << ", gene " << gene + 1;
        }
    }
    // Elites, mutants and children fill slots 1 to 28, so the last two keep their old individuals
    // whatever their rank.
    EXPECT_EQ(ga.slot(29), before.slot(29));
    EXPECT_EQ(ga.slot(30), before.slot(30));

    // No reseed within a generation: exactly the mutants' and children's draws.
    std::vector<std::string> expectedLog;
    for (int j = 0; j < 7 * kGenes; ++j)
        expectedLog.insert(expectedLog.end(), {"int9", "int40", "real"});
    for (int j = 0; j < 6; ++j)
        expectedLog.emplace_back("int8");
    EXPECT_EQ(random.log, expectedLog);
}

TEST(GeneticTick, TiesKeepTheFirstSlotOnTop)
{
    GeneticState ga = SpreadPopulation();
    ga.slot(4) = ga.slot(20) = Individual{1, -1, 2, -2, 3, -3, 0.5, -0.5, 0};
    ga.slot(9) = ga.slot(4);
    // Make the shared individual the best by a clear margin.
    for (int i = 1; i <= 30; ++i)
        if (i != 4 && i != 9 && i != 20 && Error(ga.slot(i)) <= Error(ga.slot(4)))
            ga.slot(i)[8] = 1000;  // output stuck at 1: error 2
    // Individuals replaced above score 2, so the shared one has to stay below that to be strictly
    // best.
    ASSERT_LT(Error(ga.slot(4)), 2.0);
    NetworkState net;
    RecordingView view;
    ClockRandomSource random;
    GeneticTick(net, ga, random, view, 1);
    EXPECT_EQ(ga.slot(1), (Individual{1, -1, 2, -2, 3, -3, 0.5, -0.5, 0}));
    EXPECT_EQ(ga.slot(2), ga.slot(1));
    EXPECT_EQ(ga.slot(3), ga.slot(1));
}

TEST(GeneticTick, NeverInitialisedPopulationScoresTwoEverywhere)
{
    GeneticState ga;
    NetworkState net;
    RecordingView view;
    ClockRandomSource random;
    GeneticTick(net, ga, random, view, 3);
    // With all genes zero every output is 0.5, so the error is exactly 4 * 0.5. Everything ties
    // and the ranking moves nothing.
    EXPECT_EQ(view.points, std::vector<double>{2.0});
    EXPECT_EQ(GetWeights(net), WeightVector{});
    for (int j = 1; j <= 15; ++j)
        EXPECT_EQ(ga.slot(j), Individual{});
    EXPECT_EQ(ga.slot(29), Individual{});
    EXPECT_EQ(ga.slot(30), Individual{});
}

TEST(GeneticTick, EachMutantGetsGeneCountReplacementDraws)
{
    for (const int genes : {1, 9}) {
        GeneticState ga = SpreadPopulation();
        NetworkState net;
        RecordingView view;
        ScriptedRandom random;
        for (int k = 0; k < 7 * genes; ++k) {
            // Gene index 0 with n = 10 and r = 0 gives 10 * 0.5 = 5, the value expected in each
            // mutant below.
            random.ints.insert(random.ints.end(), {0, 10});  // always gene 1
            random.reals.push_back(0.0);
        }
        // One cut draw for each of the six children, which are not checked here.
        random.ints.insert(random.ints.end(), 6, 0);
        GeneticTick(net, ga, random, view, genes);
        EXPECT_EQ(std::count(random.log.begin(), random.log.end(), "int9"), 7 * genes);
        // The same gene drawn again and again ends with one replacement value.
        for (int j = 16; j <= 22; ++j) {
            EXPECT_EQ(ga.slot(j)[0], 5.0);
            for (std::size_t g = 1; g < 9; ++g)
                EXPECT_EQ(ga.slot(j)[g], ga.slot(j - 15)[g]);
        }
    }
}

}  // namespace
