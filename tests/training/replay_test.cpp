// "Repetir el inicio": a start repeated from its seed gives the same run, bit
// for bit, whatever was drawn in between; another setting gives another run.
#include "training/session.h"

#include "fakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A double's bits (memcpy rather than std::bit_cast, which the browser build's libc++ 13 lacks).
std::uint64_t BitsOf(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The bits of every chart point and of the weights after every tick.
struct Trace {
    std::vector<std::uint64_t> points;
    std::vector<std::uint64_t> weights;
    bool operator==(const Trace&) const = default;
};

std::vector<std::uint64_t> Bits(const std::vector<double>& values)
{
    std::vector<std::uint64_t> bits;
    bits.reserve(values.size());
    for (const double v : values)
        bits.push_back(BitsOf(v));
    return bits;
}

// The program's generator on a clock that has moved on at every reading, as
// it has between two presses of a button, so that a repeat that read the
// clock again could not pass for one that reuses the seed.
class MovingClockRandom : public ClockRandomSource {
public:
    void ReseedFromClock() override { Seed(++m_readings); }

private:
    std::uint64_t m_readings = 0;
};

class ReplayTest : public testing::Test {
protected:
    void keepWeights(Trace& run) const
    {
        for (const double w : GetWeights(state.net))
            run.weights.push_back(BitsOf(w));
    }
    Trace backprop(int ticks)
    {
        Trace run;
        keepWeights(run);
        for (int i = 0; i < ticks; ++i) {
            session.backpropTick();
            keepWeights(run);
        }
        run.points = Bits(view.points);
        return run;
    }
    Trace genetic(int generations, int genes)
    {
        Trace run;
        keepWeights(run);
        for (int i = 0; i < generations; ++i) {
            session.generation(genes);
            keepWeights(run);
        }
        for (const Individual& individual : state.genetic.population)
            for (const double gene : individual)
                run.weights.push_back(BitsOf(gene));
        run.points = Bits(view.points);
        return run;
    }
    // Draws and reseeds from the clock in between, as the user's other actions do.
    void disturb()
    {
        session.addNoise(20);
        session.generation(4);
        random.UniformReal();
    }

    ProgramState state;
    MovingClockRandom random;
    RecordingView view;
    Session session{state, random, view};
};

TEST_F(ReplayTest, NothingToRepeatBeforeTheFirstStart)
{
    EXPECT_FALSE(session.canRepeatBackpropStart());
    EXPECT_FALSE(session.canRepeatPopulationStart());
    session.repeatBackpropStart(1000);
    session.repeatPopulationStart();
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(GetWeights(state.net), WeightVector{});
    session.initBackprop(1000);
    EXPECT_TRUE(session.canRepeatBackpropStart());
    EXPECT_FALSE(session.canRepeatPopulationStart());
}

TEST_F(ReplayTest, RepeatedBackpropStartGivesTheSameRunBitForBit)
{
    constexpr int kTicks = 10'000;
    // Pressed in the middle of an epoch: its partial error goes into the first point.
    session.initBackprop(1000);
    session.backpropTick();
    session.backpropTick();
    session.initBackprop(500);
    ASSERT_NE(state.backprop.epochError, 0.0);
    const Trace first = backprop(kTicks + 3);  // and left in the middle of one
    ASSERT_EQ(first.points.size(), static_cast<std::size_t>(kTicks / 4));

    disturb();
    session.repeatBackpropStart(500);
    EXPECT_EQ(view.calls.back(), "ClearErrors");
    EXPECT_TRUE(view.points.empty());
    EXPECT_EQ(state.net.patternCursor, 1);
    EXPECT_EQ(backprop(kTicks + 3), first);
    // Once more: the repeat's own start is the same start.
    session.repeatBackpropStart(500);
    EXPECT_EQ(backprop(kTicks + 3), first);
}

TEST_F(ReplayTest, AnotherLearningRateFromTheSameStartGivesAnotherRun)
{
    session.initBackprop(500);
    const Trace slow = backprop(4'000);
    session.repeatBackpropStart(2000);
    EXPECT_EQ(state.backprop.learningRate, 2.0);
    const Trace fast = backprop(4'000);
    EXPECT_EQ(std::vector(fast.weights.begin(), fast.weights.begin() + 9),
              std::vector(slow.weights.begin(), slow.weights.begin() + 9))
        << "both start from the same weights";
    EXPECT_EQ(fast.points.size(), slow.points.size());
    EXPECT_NE(fast.points, slow.points);
    EXPECT_NE(fast.weights, slow.weights);
}

TEST_F(ReplayTest, RepeatedPopulationStartGivesTheSameEvolutionBitForBit)
{
    constexpr int kGenerations = 1'000;
    session.initPopulation();
    const Trace first = genetic(kGenerations, 2);
    ASSERT_EQ(first.points.size(), static_cast<std::size_t>(kGenerations));

    disturb();
    session.initBackprop(1000);  // the other trainer's start draws from the same source
    session.repeatPopulationStart();
    EXPECT_TRUE(view.points.empty());
    EXPECT_EQ(session.origins()[0].action, WeightOrigin::Action::InitPopulation);
    EXPECT_EQ(genetic(kGenerations, 2), first);

    // Another gene count from the same population evolves otherwise.
    session.repeatPopulationStart();
    const Trace other = genetic(kGenerations, 5);
    EXPECT_EQ(std::vector(other.weights.begin(), other.weights.begin() + 9),
              std::vector(first.weights.begin(), first.weights.begin() + 9));
    EXPECT_NE(other.points, first.points);
}

TEST_F(ReplayTest, ANewStartIsANewSeedAndTheOneRepeatedFromThenOn)
{
    ScriptedRandom scripted;
    Session s{state, scripted, view};
    const auto queue = [&] {
        for (int i = 0; i < 9; ++i) {
            scripted.ints.push_back(1);
            scripted.reals.push_back(0.25);
        }
    };
    queue();
    s.initBackprop(1000);
    queue();
    s.initBackprop(1000);
    queue();
    s.repeatBackpropStart(1000);
    EXPECT_EQ(scripted.log[0], "reseed");
    EXPECT_EQ(scripted.log[19], "reseed");
    EXPECT_EQ(scripted.log[38], "seed2") << "the seed of the latest start";
}

}  // namespace
