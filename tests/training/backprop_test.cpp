// On-line backpropagation: ticks, epochs, initialisation and noise.
#include "training/backprop.h"

#include "model/overflow_error.h"
#include "training/fakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the on-line trainer by running it beside a second implementation in plain doubles, and by
// looking at what it leaves in the network, its own state and a recording view. A weight vector
// lists w11, w12, w21, w22, v1, v2, u1, u2, u0, and the reference, the start weights and the
// scripted draws rely on that order. A tick trains the pattern under the cursor, and the fourth
// pattern's tick plots the epoch's summed error. The initialisation and noise tests queue their
// draws, so the resulting weights can be worked out by hand.
const WeightVector kStart = {0.3, -0.2, 0.4, 0.1, -0.35, 0.25, 0.05, -0.15, 0.2};

double Logistic(double a)
{
    return 1 / (1 + std::exp(-a));
}

// The textbook update written out in plain doubles, independent of the trainer.
struct Reference {
    double w11, w12, w21, w22, v1, v2, u1, u2, u0;

    // Returns |s - y| of the pattern before the update.
    double step(double x1, double x2, double s, double r)
    {
        const double h1 = Logistic(x1 * w11 + x2 * w21 + u1);
        const double h2 = Logistic(x1 * w12 + x2 * w22 + u2);
        const double y = Logistic(h1 * v1 + h2 * v2 + u0);
        const double d = (s - y) * y * (1 - y);
        v1 += r * d * h1;
        v2 += r * d * h2;
        u0 += r * d;
        // The hidden deltas read v1 and v2 after the output update has moved them, so these two
        // steps must stay below it. With the old values the hidden weights would drift from the
        // trainer's by far more than the 1e-14 allowed.
        const double d1 = (1 - h1) * h1 * v1 * d;
        const double d2 = (1 - h2) * h2 * v2 * d;
        w11 += r * d1 * x1;
        w12 += r * d2 * x1;
        w21 += r * d1 * x2;
        w22 += r * d2 * x2;
        u1 += r * d1;
        u2 += r * d2;
        return std::fabs(s - y);
    }
    WeightVector weights() const { return {w11, w12, w21, w22, v1, v2, u1, u2, u0}; }
};

void ExpectNear(const WeightVector& actual, const WeightVector& expected, const char* when)
{
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-14) << when << ", weight " << i;
}

struct Fixture {
    NetworkState net;
    BackpropState bp;
    RecordingView view;

    explicit Fixture(double rate = 0.5)
    {
        SetWeights(net, kStart);
        net.patternCursor = 1;
        bp.learningRate = rate;
    }
};

TEST(BackpropTick, MatchesTheUpdateWrittenOutByHand)
{
    Fixture f(1.5);
    Reference ref{kStart[0], kStart[1], kStart[2], kStart[3], kStart[4], kStart[5], kStart[6], kStart[7], kStart[8]};
    const double xs[4][3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    std::vector<double> expectedPoints;
    double epoch = 0;
    // Twelve ticks are three epochs. Both sides carry their own weights from tick to tick, so
    // comparing after each one shows the first tick at which they part.
    for (int tick = 0; tick < 12; ++tick) {
        const auto& p = xs[tick % 4];
        epoch += ref.step(p[0], p[1], p[2], 1.5);
        BackpropTick(f.net, f.bp, f.view);
        ExpectNear(GetWeights(f.net), ref.weights(), "after a tick");
        EXPECT_EQ(f.net.x1, p[0]);
        EXPECT_EQ(f.net.x2, p[1]);
        EXPECT_EQ(f.net.s, p[2]);
        if (tick % 4 == 3) {
            expectedPoints.push_back(epoch);
            epoch = 0;
        }
    }
    ASSERT_EQ(f.view.points.size(), expectedPoints.size());
    for (std::size_t i = 0; i < expectedPoints.size(); ++i)
        EXPECT_NEAR(f.view.points[i], expectedPoints[i], 1e-14);
}

TEST(BackpropTick, FourthTickPlotsTheEpochAndRewinds)
{
    Fixture f;
    double sum = 0;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(f.net.patternCursor, k);
        BackpropTick(f.net, f.bp, f.view);
        // The tick leaves the pattern's s and y in the network, which lets the test rebuild the
        // epoch's sum from outside. Four terms between 0 and 1 give the bounds 0 and 4 checked
        // below.
        sum += std::fabs(f.net.s - f.net.y);  // y is the output before the update
        EXPECT_EQ(f.view.points.size(), k < 4 ? 0u : 1u);
    }
    EXPECT_EQ(f.net.patternCursor, 1);
    EXPECT_DOUBLE_EQ(f.view.points[0], sum);
    EXPECT_GE(sum, 0.0);
    EXPECT_LE(sum, 4.0);
    EXPECT_EQ(f.bp.epochError, 0.0);
    EXPECT_EQ(f.view.calls,
              (std::vector<std::string>{"ShowNetwork", "ShowNetwork", "ShowNetwork", "ShowNetwork", "AppendError"}));
}

TEST(BackpropTick, ZeroRateKeepsTheWeightsButStillPlots)
{
    Fixture f(0.0);
    for (int tick = 0; tick < 8; ++tick)
        BackpropTick(f.net, f.bp, f.view);
    EXPECT_EQ(GetWeights(f.net), kStart);
    ASSERT_EQ(f.view.points.size(), 2u);
    // Exact equality holds because unchanged weights give the same four errors in both epochs, and
    // the sum starts again from 0 after the first point.
    EXPECT_EQ(f.view.points[0], f.view.points[1]);
    EXPECT_GT(f.view.points[0], 0.0);
}

TEST(BackpropTick, CursorOutsideTheTableStartsANewEpochAtPatternOne)
{
    for (const std::int32_t cursor : {0, 5, -3, 1000}) {
        Fixture f;
        f.net.patternCursor = cursor;
        f.bp.epochError = 0.75;  // a partial epoch is carried into the new one
        BackpropTick(f.net, f.bp, f.view);
        EXPECT_EQ(f.net.x1, 0) << cursor;
        EXPECT_EQ(f.net.x2, 0) << cursor;
        EXPECT_EQ(f.net.patternCursor, 2) << cursor;
        // Pattern 1 has the target 0, so its error is simply y, added to the 0.75 already there.
        EXPECT_DOUBLE_EQ(f.bp.epochError, 0.75 + std::fabs(0 - f.net.y)) << cursor;
    }
}

TEST(BackpropTick, OverflowChangesNoWeightCursorOrError)
{
    Fixture f;
    // The hidden outputs lie between 0 and 1, so v1 and v2 shift this by no more than -0.35 to
    // 0.25, and the net input stays near -30000. The sigmoid overflows from about -11356.5
    // downwards.
    f.net.u0 = -30000;  // the output's net input is far below the threshold
    f.net.patternCursor = 3;
    f.bp.epochError = 1.25;
    const WeightVector before = GetWeights(f.net);
    EXPECT_THROW(BackpropTick(f.net, f.bp, f.view), OverflowError);
    // The second call must fail in the same way: a failed tick neither skips the pattern nor
    // leaves a half-made update behind.
    EXPECT_THROW(BackpropTick(f.net, f.bp, f.view), OverflowError);
    EXPECT_EQ(GetWeights(f.net), before);
    EXPECT_EQ(f.net.patternCursor, 3);
    EXPECT_EQ(f.bp.epochError, 1.25);
    EXPECT_TRUE(f.view.calls.empty());

    // Once the weight is brought back the same pattern is tried again.
    f.net.u0 = 0;
    BackpropTick(f.net, f.bp, f.view);
    EXPECT_EQ(f.net.x1, 0);
    EXPECT_EQ(f.net.x2, 1);
    EXPECT_EQ(f.net.patternCursor, 4);
}

TEST(InitBackprop, DrawsEachWeightAsNTimesHalfMinusR)
{
    NetworkState net;
    net.x1 = 1;
    net.s = 1;
    net.y = 0.3;
    net.patternCursor = 3;
    BackpropState bp;
    bp.epochError = 0.5;
    RecordingView view;
    view.points = {1.0, 2.0};
    ScriptedRandom random;
    // A weight takes one pair, n from here and r from the reals. The first is 1 * (0.5 - 0.25) =
    // 0.25, the fourth 1 * (0.5 - 0.999) = -0.499. The rate argument is in thousandths, so 250
    // becomes 0.25.
    random.ints = {1, 0, 1, 1, 0, 1, 1, 1, 1};
    random.reals = {0.25, 0.75, 0.0, 0.999, 0.1, 0.5, 0.6, 0.9, 0.3};

    InitBackprop(net, bp, random, view, 250);

    std::vector<std::string> expectedLog{"reseed"};
    for (int i = 0; i < 9; ++i) {
        expectedLog.emplace_back("int2");
        expectedLog.emplace_back("real");
    }
    EXPECT_EQ(random.log, expectedLog);
    const WeightVector w = GetWeights(net);
    EXPECT_EQ(w, (WeightVector{0.25, 0.0, 0.5, 0.5 - 0.999, 0.0, 0.0, 0.5 - 0.6, 0.5 - 0.9, 0.2}));
    EXPECT_TRUE(std::signbit(w[1]));  // 0 * (0.5 - 0.75) is a negative zero
    EXPECT_FALSE(std::signbit(w[4]));
    EXPECT_EQ(net.patternCursor, 1);
    EXPECT_EQ(bp.learningRate, 0.25);
    EXPECT_EQ(bp.epochError, 0.5);  // the partial epoch stays
    EXPECT_EQ(net.x1, 1);
    EXPECT_EQ(net.s, 1);
    EXPECT_EQ(net.y, 0.3);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"ShowNetwork", "ClearErrors"}));
    EXPECT_TRUE(view.points.empty());
}

TEST(InitBackprop, MidEpochTheNextPointIncludesThePartialError)
{
    Fixture f;
    BackpropTick(f.net, f.bp, f.view);
    BackpropTick(f.net, f.bp, f.view);
    const double partial = f.bp.epochError;
    ASSERT_GT(partial, 0.0);

    ScriptedRandom random;
    random.ints = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    random.reals = {0.4, 0.6, 0.3, 0.7, 0.2, 0.8, 0.45, 0.55, 0.5};
    InitBackprop(f.net, f.bp, random, f.view, 1000);
    // Initialising rewinds the cursor but keeps the error of the two patterns already trained, so
    // the next point sums six pattern errors instead of four.
    double epoch = partial;
    for (int k = 0; k < 4; ++k) {
        BackpropTick(f.net, f.bp, f.view);
        epoch += std::fabs(f.net.s - f.net.y);
    }
    ASSERT_EQ(f.view.points.size(), 1u);
    EXPECT_DOUBLE_EQ(f.view.points[0], epoch);
}

TEST(AddNoise, MovesEachWeightWithinHalfTheAmplitudeAndShowsNothing)
{
    const std::vector<double> draws = {0.0, 0.5, 0.999999, 0.25, 0.75, 0.1, 0.9, 0.3, 0.7};
    NetworkState net;
    SetWeights(net, kStart);
    ScriptedRandom random;
    random.reals.assign(draws.begin(), draws.end());
    AddNoise(net, random, 20);
    EXPECT_EQ(random.log.front(), "reseed");
    // One reseed and nine real draws, one for each weight. No integers are queued, so an integer
    // draw would fail the test.
    EXPECT_EQ(random.log.size(), 10u);
    const WeightVector w = GetWeights(net);
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_NEAR(w[i], kStart[i] + (0.5 - draws[i]) * 20, 1e-12) << "weight " << i;
        // r can be 0 but not 1, so the shift (0.5 - r) * 20 can reach 10 but stays above -10.
        EXPECT_GT(w[i] - kStart[i], -10.0);
        EXPECT_LE(w[i] - kStart[i], 10.0);
    }
}

}  // namespace
