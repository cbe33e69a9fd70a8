// The network record, the XOR table and the forward pass.
#include "model/network.h"
#include "model/overflow_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Network, StartsZeroFilledWithTheCursorOutsideTheTable)
{
    const NetworkState net;
    EXPECT_EQ(GetWeights(net), WeightVector{});
    EXPECT_EQ(net.patternCursor, 0);
    EXPECT_EQ(net.h1 + net.h2 + net.x1 + net.x2 + net.s + net.y, 0.0);
}

TEST(Network, WeightVectorOrderIsW11W12W21W22V1V2U1U2U0)
{
    NetworkState net;
    // Nine different values, so two members swapped in the order table would show up; w12 coming
    // before w21 is the easy one to get wrong.
    SetWeights(net, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(net.w11, 1);
    EXPECT_EQ(net.w12, 2);
    EXPECT_EQ(net.w21, 3);
    EXPECT_EQ(net.w22, 4);
    EXPECT_EQ(net.v1, 5);
    EXPECT_EQ(net.v2, 6);
    EXPECT_EQ(net.u1, 7);
    EXPECT_EQ(net.u2, 8);
    EXPECT_EQ(net.u0, 9);
    EXPECT_EQ(GetWeights(net), (WeightVector{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Nothing but the weights is copied.
    EXPECT_EQ(net.h1 + net.h2 + net.x1 + net.x2 + net.s + net.y, 0.0);
    EXPECT_EQ(net.patternCursor, 0);
}

TEST(Network, LoadPatternGivesTheXorTable)
{
    struct Row {
        int k;
        double x1, x2, s;
    };
    for (const Row row : {Row{1, 0, 0, 0}, Row{2, 1, 0, 1}, Row{3, 0, 1, 1}, Row{4, 1, 1, 0}}) {
        // A fresh network for each row, so no value from an earlier pattern can make a later one
        // pass.
        NetworkState net;
        // A marker that no pattern contains, to show that loading leaves the output alone.
        net.y = 0.75;
        LoadPattern(net, row.k);
        EXPECT_EQ(net.x1, row.x1) << "pattern " << row.k;
        EXPECT_EQ(net.x2, row.x2) << "pattern " << row.k;
        EXPECT_EQ(net.s, row.s) << "pattern " << row.k;
        EXPECT_EQ(net.y, 0.75);
        EXPECT_EQ(net.patternCursor, 0);
    }
}

// With all weights 0 each unit sums to 0, and 1 / (1 + e^0) is exactly 0.5 in binary, so the
// comparison needs no tolerance.
TEST(Network, ZeroStateGivesExactlyOneHalf)
{
    NetworkState net;
    EXPECT_EQ(Forward(net), 0.5);
    EXPECT_EQ(net.h1, 0.5);
    EXPECT_EQ(net.h2, 0.5);
}

TEST(Network, ForwardWritesOnlyTheHiddenOutputs)
{
    NetworkState net;
    SetWeights(net, {0.3, -0.2, 0.7, 0.1, -1.5, 2.0, 0.05, -0.4, 0.25});
    net.x1 = 1;
    net.x2 = 0;
    net.s = 1;
    net.y = 0.125;
    net.patternCursor = 3;
    const double out = Forward(net);

    // Hidden 1 sums to 0.35 and gives about 0.587; hidden 2 sums to -0.6 and gives about 0.354.
    // The output then sums to about 0.079 and gives about 0.520. These are worked in double, while
    // the network sums in long double, hence the comparison within a few units in the last place.
    const double h1 = 1 / (1 + std::exp(-(1 * 0.3 + 0 * 0.7 + 0.05)));
    const double h2 = 1 / (1 + std::exp(-(1 * -0.2 + 0 * 0.1 - 0.4)));
    EXPECT_DOUBLE_EQ(net.h1, h1);
    EXPECT_DOUBLE_EQ(net.h2, h2);
    EXPECT_DOUBLE_EQ(out, 1 / (1 + std::exp(-(h1 * -1.5 + h2 * 2.0 + 0.25))));
    EXPECT_EQ(net.y, 0.125);
    EXPECT_EQ(net.x1, 1);
    EXPECT_EQ(net.x2, 0);
    EXPECT_EQ(net.s, 1);
    EXPECT_EQ(net.patternCursor, 3);
}

TEST(Sigmoid, SaturatesTowardsZeroAndOne)
{
    EXPECT_EQ(Sigmoid(0), 0.5);
    EXPECT_GT(Sigmoid(40), 0.999999999999);
    // e^-1000000 is below even the long double range and becomes 0, leaving exactly 1.
    EXPECT_EQ(Sigmoid(1e6), 1.0);
    EXPECT_LT(Sigmoid(-40), 1e-17);
    // e^700 is about 1e304, so its reciprocal is still a normal double rather than 0.
    EXPECT_GT(Sigmoid(-700), 0.0);
    EXPECT_NEAR(Sigmoid(-2), 1 / (1 + std::exp(2.0)), 1e-16);
}

TEST(Sigmoid, OverflowsBelowTheLongDoubleRange)
{
    // ln of the largest long double is about 11356.52.
    EXPECT_NO_THROW({
        const double nearZero = Sigmoid(-11356.0);
        EXPECT_GE(nearZero, 0.0);
        EXPECT_LT(nearZero, 1e-300);
    });
    // One value just past the limit, one far past it and one near the end of double's own range.
    // The try block is used instead of EXPECT_THROW so that the message can be checked as well.
    for (const double a : {-11357.0, -1e6, -1e308}) {
        try {
            Sigmoid(a);
            ADD_FAILURE() << "no overflow for " << a;
        } catch (const OverflowError& error) {
            EXPECT_STREQ(error.what(), "Floating point overflow");
        }
    }
}

TEST(Network, OverflowingForwardPassRaisesTheError)
{
    NetworkState net;
    // Zero weights leave the hidden units at 0.5 and cancel them in the output sum, so only the
    // output unit, with a sum of -20000, overflows.
    net.u0 = -20000;
    net.y = 0.25;
    EXPECT_THROW(Forward(net), OverflowError);
    // The caller stores the output, so a pass that throws leaves the previous one in place.
    EXPECT_EQ(net.y, 0.25);
}

}  // namespace
