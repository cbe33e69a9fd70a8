// The run's events: what the session records at which point, and how changes
// of one setting at one point join.
#include "training/run_events.h"
#include "training/session.h"

#include "fakes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Kind = RunEvent::Kind;
using Trainer = RunEvent::Trainer;

// One call to make on the recorder. Its points are relative, counted since the previous change,
// whereas an expected RunEvent carries the total so far as its third value, before from and to.
struct Change {
    Kind kind;
    Trainer trainer;
    double from, to;
    int pointsBefore;  // points appended before this change
};

struct JoinCase {
    // Also becomes the test's name, so it may hold only letters, digits and underscores and must
    // be unique in the suite.
    std::string name;
    std::vector<Change> changes;
    std::vector<RunEvent> expected;
};

// A case prints as its name, which is how CTest lists it.
void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << c.name;
}

class RunEventsJoin : public testing::TestWithParam<JoinCase> {};

TEST_P(RunEventsJoin, KeepsOneEventPerSettingAndPoint)
{
    RunEvents events;
    for (const Change& change : GetParam().changes) {
        // Points go in before the change, so the change is stamped with the count that includes
        // them.
        for (int i = 0; i < change.pointsBefore; ++i)
            events.pointAdded();
        events.add(change.kind, change.trainer, change.from, change.to);
    }
    EXPECT_EQ(events.all(), GetParam().expected);
}

const Trainer BP = Trainer::Backprop;
const Trainer GA = Trainer::Genetic;

// A change joins the latest event when setting, trainer and point all match: the first from and
// the last to are kept, so 1.0 to 1.001, 1.002 and 2.0 at point 3 leave one event, 1.0 to 2.0. If
// the joined event ends where it began, it disappears, as with 200 to 50 and back. Noise is an act
// rather than a setting, so two presses stay two events, and one press between two rate changes
// keeps those apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunEventsJoin,
    testing::Values(
        JoinCase{"DragBetweenTwoPointsIsOneChange",
                 {{Kind::LearningRate, BP, 1.0, 1.001, 3},
                  {Kind::LearningRate, BP, 1.001, 1.002, 0},
                  {Kind::LearningRate, BP, 1.002, 2.0, 0}},
                 {{Kind::LearningRate, BP, 3, 1.0, 2.0}}},
        JoinCase{"ChangesAtDifferentPointsStaySeparate",
                 {{Kind::LearningRate, BP, 1.0, 2.0, 1}, {Kind::LearningRate, BP, 2.0, 0.5, 1}},
                 {{Kind::LearningRate, BP, 1, 1.0, 2.0}, {Kind::LearningRate, BP, 2, 2.0, 0.5}}},
        JoinCase{"BackWhereItBeganUndoesIt", {{Kind::Interval, BP, 200, 50, 2}, {Kind::Interval, BP, 50, 200, 0}}, {}},
        JoinCase{"StartAndStopWithoutAPointBetweenCancel",
                 {{Kind::Running, GA, 0, 1, 0}, {Kind::Running, GA, 1, 0, 0}, {Kind::Running, BP, 0, 1, 4}},
                 {{Kind::Running, BP, 4, 0, 1}}},
        JoinCase{"SettingToTheSameValueIsNoChange", {{Kind::Genes, GA, 3, 3, 0}}, {}},
        JoinCase{"NoiseNeverJoins",
                 {{Kind::Noise, BP, 0, 20, 1}, {Kind::Noise, BP, 0, 20, 0}},
                 {{Kind::Noise, BP, 1, 0, 20}, {Kind::Noise, BP, 1, 0, 20}}},
        JoinCase{"OnlyTheLatestEventJoins",
                 {{Kind::LearningRate, BP, 1, 2, 0}, {Kind::Noise, BP, 0, 5, 0}, {Kind::LearningRate, BP, 2, 3, 0}},
                 {{Kind::LearningRate, BP, 0, 1, 2}, {Kind::Noise, BP, 0, 0, 5}, {Kind::LearningRate, BP, 0, 2, 3}}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

TEST(RunEventsTest, BetweenFindsTheEventsOfAStretchOfPoints)
{
    RunEvents events;
    for (int p = 0; p < 10; ++p) {
        // Added before the point, so the event carries the number p. The one at p = 0 goes from 0
        // to 0 and is still kept, unlike a setting that does not change.
        if (p % 3 == 0)
            events.add(Kind::Noise, BP, 0, p);
        events.pointAdded();
    }
    // Events at points 0, 3, 6 and 9.
    using Range = std::pair<std::size_t, std::size_t>;
    // Both ends of the stretch count, while the result is a half-open range of event indices.
    // Points 1 to 5 hold only the event at 3, index 1, hence {1, 2}.
    EXPECT_EQ(events.between(0, 9), (Range{0, 4}));
    EXPECT_EQ(events.between(1, 5), (Range{1, 2}));
    // With no event in the stretch the range is empty but still placed: two events lie before
    // point 4, so both ends are 2.
    EXPECT_EQ(events.between(4, 5), (Range{2, 2}));
    EXPECT_EQ(events.between(6, 6), (Range{2, 3}));
    EXPECT_EQ(events.between(10, 20), (Range{4, 4}));
}

class SessionEventsTest : public testing::Test {
protected:
    // Queues one integer and one real for each of the nine weights; call it before each
    // initBackprop.
    void queueBackpropInit()
    {
        for (int i = 0; i < 9; ++i) {
            random.ints.push_back(1);
            random.reals.push_back(0.25);
        }
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            session.backpropTick();
    }

    ProgramState state;
    ScriptedRandom random;
    RecordingView view;
    // Declared last because it is built from the three members above, which must exist first.
    Session session{state, random, view};
};

TEST_F(SessionEventsTest, EachChangeIsRecordedAtThePointItActsFrom)
{
    queueBackpropInit();
    session.initBackprop(500);
    session.runningChanged(BP, true);
    // An epoch is four ticks, one per pattern, and appends one point.
    ticks(8);  // two points
    session.setLearningRate(2000);
    session.setLearningRate(2000);  // the track bar's repeated notification
    session.intervalChanged(200, 50);
    ticks(4);
    // Noise takes one real per weight and no integers.
    random.reals.assign(9, 0.5);
    session.addNoise(20);
    session.runningChanged(BP, false);
    // The second stop finds the trainer already stopped and must not add an event.
    session.runningChanged(BP, false);
    EXPECT_EQ(session.events().points(), 3);
    // Position 500 on the track bar is rate 0.5, so the rate event reads 0.5 to 2.0. Events
    // sharing a point but differing in kind stay separate, in the order they happened.
    EXPECT_EQ(session.events().all(),
              (std::vector<RunEvent>{{Kind::Running, BP, 0, 0, 1},
                                     {Kind::LearningRate, BP, 2, 0.5, 2.0},
                                     {Kind::Interval, BP, 2, 200, 50},
                                     {Kind::Noise, BP, 3, 0, 20},
                                     {Kind::Running, BP, 3, 1, 0}}));
    EXPECT_EQ(view.points.size(), 3u);

    // A start clears the chart and the events with it.
    queueBackpropInit();
    session.initBackprop(500);
    EXPECT_TRUE(session.events().all().empty());
    EXPECT_EQ(session.events().points(), 0);
}

TEST_F(SessionEventsTest, AGeneCountChangesTheRunAtTheFirstGenerationThatUsesIt)
{
    // Queues exactly what one generation draws: a gene index, an integer and a real per
    // replacement, then a cut per child. The count depends on genes, so the queue is filled anew
    // for each call.
    const auto generation = [&](int genes) {
        for (int j = 0; j < GeneticState::kMutants * genes; ++j) {
            random.ints.insert(random.ints.end(), {0, 1});
            random.reals.push_back(0.25);
        }
        for (int j = 0; j < GeneticState::kChildren; ++j)
            random.ints.push_back(3);
        session.generation(genes);
    };
    generation(1);
    generation(1);
    generation(3);
    generation(3);
    // The first generation has no earlier count to differ from, and the second and fourth repeat
    // theirs. Only the third records a change, at point 2 because two generations have each added
    // a point.
    EXPECT_EQ(session.events().all(), (std::vector<RunEvent>{{Kind::Genes, GA, 2, 1, 3}}));
}

}  // namespace
