// Evaluating one XOR example from the window's list.
#include "training/evaluate.h"

#include "model/overflow_error.h"
#include "training/fakes.h"

#include <gtest/gtest.h>

namespace {

// Evaluates single examples by list index and checks that the inputs and the output change while
// the weights and the target stay. A recording view shows whether the display was refreshed, which
// happens only after a successful forward pass.
TEST(EvaluateExample, LoadsTheChosenInputsAndStoresTheOutput)
{
    struct Row {
        int index;
        double x1, x2;
    };
    for (const Row row : {Row{0, 0, 0}, Row{1, 1, 0}, Row{2, 0, 1}, Row{3, 1, 1}}) {
        NetworkState net;
        SetWeights(net, {0.5, -0.5, 1, 2, 0.25, -1, 0.1, 0.2, 0.3});
        net.s = 1;
        const WeightVector before = GetWeights(net);
        RecordingView view;
        EvaluateExample(net, row.index, view);
        EXPECT_EQ(net.x1, row.x1) << "example " << row.index;
        EXPECT_EQ(net.x2, row.x2) << "example " << row.index;
        // The forward pass is repeated on a copy, so the network under test keeps the values that
        // the later checks read.
        NetworkState reference = net;
        EXPECT_EQ(net.y, Forward(reference));
        EXPECT_EQ(GetWeights(net), before);
        EXPECT_EQ(net.s, 1);
        EXPECT_EQ(view.calls, std::vector<std::string>{"ShowNetwork"});
    }
}

TEST(EvaluateExample, WithNoExampleSelectedKeepsTheInputs)
{
    NetworkState net;
    net.x1 = 1;
    net.x2 = 1;
    RecordingView view;
    EvaluateExample(net, -1, view);
    EXPECT_EQ(net.x1, 1);
    EXPECT_EQ(net.x2, 1);
    // With all weights at zero the net input is 0 whatever the inputs are, and the sigmoid of 0 is
    // 0.5.
    EXPECT_EQ(net.y, 0.5);
}

TEST(EvaluateExample, OverflowLeavesTheOutputAndShowsNothing)
{
    NetworkState net;
    net.u0 = -1e5;
    net.y = 0.75;
    RecordingView view;
    EXPECT_THROW(EvaluateExample(net, 0, view), OverflowError);
    EXPECT_EQ(net.y, 0.75);
    EXPECT_TRUE(view.calls.empty());
}

}  // namespace
