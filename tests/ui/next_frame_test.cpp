// The display-frame clock: every task asked for runs once in the next frame.
#include "ui/widgets/next_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(NextFrameTest, EachTaskRunsOnceInTheOrderAskedHoweverOftenAsked)
{
    std::vector<int> ran;
    NextFrame first([&] { ran.push_back(1); });
    NextFrame second([&] { ran.push_back(2); });
    first.request();
    second.request();
    // Asking again while still pending neither adds a run nor moves the task behind the second, so
    // the result is {1, 2}, not {2, 1} or {1, 2, 1}.
    first.request();
    EXPECT_TRUE(first.pending());
    NextFrame::runPendingNow();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(first.pending());
    EXPECT_FALSE(second.pending());
}

TEST(NextFrameTest, ATaskThatAsksAgainRunsAtTheNextFrame)
{
    int runs = 0;
    NextFrame again([&] {
        // Only the first run asks again, so the second frame ends the chain.
        if (++runs == 1)
            again.request();
    });
    again.request();
    NextFrame::runPendingNow();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(again.pending());
    NextFrame::runPendingNow();
    EXPECT_EQ(runs, 2);
}

TEST(NextFrameTest, ATaskMayEndAnotherOfTheSameFrameBeforeItsTurn)
{
    bool laterRan = false;
    // Held by pointer so that the other task can destroy it in mid-frame.
    auto later = std::make_unique<NextFrame>([&] { laterRan = true; });
    NextFrame ending([&] { later.reset(); });
    // Asked for first, since tasks run in request order: the other way round, the later task would
    // run before it is destroyed.
    ending.request();
    later->request();
    NextFrame::runPendingNow();
    EXPECT_FALSE(laterRan);
    // Nothing is left waiting for the one that ended.
    NextFrame::runPendingNow();
    EXPECT_FALSE(laterRan);
}

}  // namespace
