// Each start of "Inicios de ejemplo" does what its name says, run through the
// session with the program's own trainers. Backpropagation and the genetic
// trainer are deterministic from a seed, so those claims are checked as they
// are; the noise reseeds from the clock, so its claim is a share over many
// clock readings.
#include "training/lesson_starts.h"

#include "fakes.h"

#include "training/session.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr double kLearnt = 0.1;  // the chart's threshold "< 0,1"

const LessonStart& Start(const char* name)
{
    for (const LessonStart& start : kLessonStarts)
        if (std::strcmp(start.name, name) == 0)
            return start;
    ADD_FAILURE() << "no start named " << name;
    return kLessonStarts[0];
}

// Keeps the newest point of the chart.
class LastPoint : public NetworkView {
public:
    void ShowNetwork() override {}
    void ShowWeights() override {}
    void AppendError(double e) override { last = e; }
    void ClearErrors() override { last = 4; }
    double last = 4;
};

// A clock whose readings are 1000, 1001, ...: noise drawn as after presses at
// different moments, the same in every run.
class CountingClock : public ClockRandomSource {
public:
    void ReseedFromClock() override { Seed(m_next++); }

private:
    std::uint64_t m_next = 1000;
};

struct Trainers {
    ProgramState state;
    CountingClock random;
    LastPoint view;
    Session session{state, random, view};

    // Runs up to `epochs` epochs of backpropagation; the number of the first
    // whose error is below kLearnt (counted from 1), or 0 if none is.
    std::int64_t epochsToLearn(std::int64_t epochs)
    {
        for (std::int64_t e = 1; e <= epochs; ++e) {
            for (int t = 0; t < 4; ++t)
                session.backpropTick();
            if (view.last < kLearnt)
                return e;
        }
        return 0;
    }
    // The same for generations with `genes` replacement draws per mutant;
    // `lowest` is the best error seen.
    std::int64_t generationsToLearn(std::int64_t generations, int genes, double& lowest)
    {
        lowest = 4;
        for (std::int64_t g = 1; g <= generations; ++g) {
            session.generation(genes);
            lowest = std::min(lowest, view.last);
            if (view.last < kLearnt)
                return g;
        }
        return 0;
    }
};

bool HiddenNeuronsAlike(const NetworkState& net)
{
    return net.w11 == net.w12 && net.w21 == net.w22 && net.v1 == net.v2 && net.u1 == net.u2;
}

TEST(LessonStarts, TheQuickOneLearnsXorAtRateOneInUnder2600Epochs)
{
    const LessonStart& start = Start("Aprende XOR deprisa (tasa 1)");
    EXPECT_EQ(start.ratePosition, 1000);
    Trainers t;
    t.session.initBackpropFrom(start.seed, start.ratePosition);
    const std::int64_t learnt = t.epochsToLearn(2600);
    EXPECT_GT(learnt, 0);
    // Most starts take about 3000 epochs, and 4 in 10 never get there.
    Trainers clock;
    int slower = 0;
    for (int press = 0; press < 20; ++press) {
        clock.session.initBackprop(1000);
        const std::int64_t other = clock.epochsToLearn(2600);
        slower += other == 0 || other > learnt ? 1 : 0;
    }
    EXPECT_GE(slower, 19);
}

TEST(LessonStarts, TheTwinsStayInALocalMinimumAtRateOneAndNoiseRescuesMostPresses)
{
    const LessonStart& start = Start("Mínimo local (tasa 1): «Añadir Ruido» a 2 lo saca");
    Trainers t;
    t.session.initBackpropFrom(start.seed, start.ratePosition);
    // Both hidden neurons start alike, so every step changes them alike.
    EXPECT_TRUE(HiddenNeuronsAlike(t.state.net));
    EXPECT_EQ(t.epochsToLearn(3000), 0);
    const ProgramState stuck = t.state;
    EXPECT_EQ(t.epochsToLearn(47000), 0);
    EXPECT_GE(t.view.last, 1.0);
    EXPECT_TRUE(HiddenNeuronsAlike(t.state.net));

    // "Añadir Ruido" at the start's amplitude 12 s into the run at 1 ms, then a
    // minute more: most presses lead it out.
    constexpr int kPresses = 100;
    int rescued = 0;
    for (int press = 0; press < kPresses; ++press) {
        t.state = stuck;
        t.session.addNoise(start.noiseAmplitude);
        rescued += t.epochsToLearn(15000) > 0 ? 1 : 0;
    }
    EXPECT_GE(rescued, kPresses * 6 / 10) << rescued << " of " << kPresses;
}

TEST(LessonStarts, TheOneStuckAtRateOneLearnsFromTheSameStartAtAHigherRate)
{
    const LessonStart& start = Start("Mínimo local a tasa 1; a tasa 3 aprende");
    Trainers t;
    t.session.initBackpropFrom(start.seed, start.ratePosition);
    EXPECT_EQ(t.epochsToLearn(50000), 0);
    EXPECT_GE(t.view.last, 1.0);
    // The rate raised, then "Repetir el inicio": at any rate from 2.2 to 4 it learns.
    int learnt = 0;
    for (int position = 2200; position <= 4000; position += 200) {
        t.session.setLearningRate(position);
        t.session.repeatBackpropStart(position);
        learnt += t.epochsToLearn(3000) > 0 ? 1 : 0;
    }
    EXPECT_GE(learnt, 9);
}

TEST(LessonStarts, OnePopulationFindsXorAndTheOtherStalls)
{
    double lowest = 0;
    const LessonStart& finds = Start("Población que encuentra XOR (1 gen)");
    Trainers t;
    t.session.initPopulationFrom(finds.seed);
    EXPECT_GT(t.generationsToLearn(100, finds.genes, lowest), 0);

    const LessonStart& stalls = Start("Población que se estanca (1 gen)");
    t.session.initPopulationFrom(stalls.seed);
    EXPECT_EQ(t.generationsToLearn(20000, stalls.genes, lowest), 0);
    EXPECT_GE(lowest, 0.99);
}

TEST(LessonStarts, RepeatingALessonStartGivesItsWeightsAgain)
{
    for (const LessonStart& start : kLessonStarts) {
        Trainers t;
        if (start.trainer == LessonStart::Trainer::Backprop) {
            t.session.initBackpropFrom(start.seed, start.ratePosition);
            const WeightVector first = GetWeights(t.state.net);
            t.epochsToLearn(10);
            t.session.repeatBackpropStart(start.ratePosition);
            EXPECT_EQ(GetWeights(t.state.net), first) << start.name;
        } else {
            t.session.initPopulationFrom(start.seed);
            const GeneticState first = t.state.genetic;
            t.session.generation(start.genes);
            t.session.repeatPopulationStart();
            EXPECT_EQ(t.state.genetic.population, first.population) << start.name;
        }
    }
}

}  // namespace
