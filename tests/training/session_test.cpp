// The user's actions through the session: each does its operation and leaves
// the weights' history saying what last set each weight.
#include "training/session.h"

#include "fakes.h"

#include "model/overflow_error.h"

#include <gtest/gtest.h>

namespace {

using Action = WeightOrigin::Action;

// The random source is scripted, so a test must queue the draws of an action before calling it,
// and what is left over shows how many were used.
class SessionTest : public testing::Test {
protected:
    void queueBackpropInit()
    {
        for (int i = 0; i < 9; ++i) {
            random.ints.push_back(1);
            random.reals.push_back(0.25);
        }
    }
    // An int and a real for each of the nine genes of every individual. The reals rise by 0.001,
    // so no two genes are drawn with the same one.
    void queuePopulation()
    {
        for (int i = 0; i < GeneticState::kSize * 9; ++i) {
            random.ints.push_back(1);
            random.reals.push_back(0.5 + 0.001 * i);
        }
    }
    void queueGeneration(int genes)
    {
        for (int j = 0; j < GeneticState::kMutants * genes; ++j) {
            random.ints.insert(random.ints.end(), {0, 1});
            random.reals.push_back(0.25);
        }
        for (int j = 0; j < GeneticState::kChildren; ++j)
            random.ints.push_back(3);
    }
    // Checks that the nine origins agree before returning the action they share. A mismatch fails
    // the test without stopping it, and the first weight's action is returned anyway.
    Action lastAction() const
    {
        const Action first = session.origins()[0].action;
        for (const WeightOrigin& origin : session.origins())
            EXPECT_EQ(origin.action, first);
        return first;
    }

    ProgramState state;
    ScriptedRandom random;
    RecordingView view;
    Session session{state, random, view};
};

TEST_F(SessionTest, EveryActionRecordsWhatSetTheWeights)
{
    EXPECT_EQ(lastAction(), Action::None);

    queueBackpropInit();
    session.initBackprop(500);
    EXPECT_EQ(lastAction(), Action::InitBackprop);
    EXPECT_EQ(state.backprop.learningRate, 0.5);

    random.reals.assign(9, 0.75);
    session.addNoise(4);
    EXPECT_EQ(lastAction(), Action::Noise);
    // The draw is taken from 0.5 and scaled by the amplitude: 0.25 + (0.5 - 0.75) * 4 = -0.75.
    EXPECT_EQ(state.net.w11, 0.25 + (0.5 - 0.75) * 4);

    queuePopulation();
    // Drops the calls made by the earlier actions, so the list below is that of the population's
    // start alone, in order.
    view.calls.clear();
    session.initPopulation();
    EXPECT_EQ(lastAction(), Action::InitPopulation);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"ShowWeights", "ShowNetwork", "ClearErrors"}));

    for (std::int64_t n = 1; n <= 3; ++n) {
        queueGeneration(2);
        session.generation(2);
        EXPECT_EQ(lastAction(), Action::Generation);
        EXPECT_EQ(session.origins()[8].generation, n);
    }
    // A new population counts its generations from one again.
    queuePopulation();
    session.initPopulation();
    queueGeneration(1);
    session.generation(1);
    EXPECT_EQ(session.origins()[0].generation, 1);
    // Empty queues show that the actions drew exactly as many numbers as were queued for them.
    EXPECT_TRUE(random.ints.empty() && random.reals.empty());
}

TEST_F(SessionTest, ABackpropTickRecordsItsStepAndAFailedOneNothing)
{
    queueBackpropInit();
    session.initBackprop(1000);
    session.backpropTick();  // pattern 1: x1 = x2 = 0 leaves the input weights as they were
    EXPECT_EQ(session.origins()[0].action, Action::InitBackprop);
    // Weight 8 is the output's bias, whose input is 1, so it moves even on the pattern where both
    // inputs are 0.
    EXPECT_EQ(session.origins()[8].action, Action::Backprop);
    EXPECT_EQ(session.origins()[8].rate, 1.0);

    const WeightOrigins before = session.origins();
    // Pushes the output's sum so low that the forward pass overflows. The history was copied on
    // the line above and must come out of the exception with the same changes.
    state.net.u0 = -1e6;
    EXPECT_THROW(session.backpropTick(), OverflowError);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(session.origins()[i].change, before[i].change) << i;

    // Evaluation and the rate set no weight.
    state.net.u0 = 0;
    session.evaluate(3);
    session.setLearningRate(250);
    EXPECT_EQ(state.backprop.learningRate, 0.25);
    EXPECT_EQ(session.origins()[8].action, Action::Backprop);
}

TEST_F(SessionTest, AnyOtherActionIsRunAndRecorded)
{
    // Without an action argument, run records Other. It marks all nine weights, although this
    // operation sets only v1; lastAction below checks that.
    session.run([](ProgramState& s, RandomSource&, NetworkView& v) {
        s.net.v1 = 2;
        v.ShowWeights();
    });
    EXPECT_EQ(state.net.v1, 2);
    EXPECT_EQ(view.calls, std::vector<std::string>{"ShowWeights"});
    EXPECT_EQ(lastAction(), Action::Other);
    // An action that fails records nothing.
    EXPECT_THROW(session.run([](ProgramState&, RandomSource&, NetworkView&) { throw OverflowError(); }, Action::Noise),
                 OverflowError);
    // The failing call was given Noise, so a record made in spite of the exception would show up
    // here as Noise instead of Other.
    EXPECT_EQ(lastAction(), Action::Other);
}

}  // namespace
