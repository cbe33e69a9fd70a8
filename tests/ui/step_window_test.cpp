// One training step from the "Entrenar" buttons' menus or F7/F8: exactly one
// timer tick through the same handler and guard, and none while the timer runs.
#include "context_menu.h"
#include "form_fixture.h"

#include "training/fakes.h"
#include "ui/core/value_format.h"
#include "ui/inspection/inspection_layer.h"

namespace {

using StepTest = FormTest;

const WeightVector kStart = {0.3, -0.2, 0.1, 0.4, -0.5, 0.25, 0.05, -0.15, 0.2};

// Opens a button's context menu the way a right click does and picks its first entry.
void PickFromContextMenu(QPushButton* button)
{
    QString picked;
    const auto pickFirst = [&picked](QMenu* menu) {
        picked = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        // An entry that cannot be picked leaves the menu open, as for a user, who then closes it.
        if (menu->isVisible())
            QTest::keyClick(menu, Qt::Key_Escape);
    };
    WithContextMenu([button] { RightClick(button); }, pickFirst);
    EXPECT_FALSE(picked.isEmpty()) << "no context menu opened";
    // The window is active again once the menu has closed, as for a user.
    button->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(button->window()));
}

void ExpectSameNetwork(const NetworkState& got, const NetworkState& want)
{
    EXPECT_EQ(GetWeights(got), GetWeights(want));
    EXPECT_EQ(got.patternCursor, want.patternCursor);
    EXPECT_EQ(got.h1, want.h1);
    EXPECT_EQ(got.h2, want.h2);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.s, want.s);
}

TEST_F(StepTest, BackpropStepFromMenuOrF7IsOneTickOnACopy)
{
    const std::function<void()> ways[] = {
        [&] { PickFromContextMenu(form->SpeedButton1); }, [&] { QTest::keyClick(form.get(), Qt::Key_F7); },
        [&] { QTest::keyClick(form->TrackBar2, Qt::Key_F7); },  // from a focused control too
    };
    SetWeights(state.net, kStart);
    state.net.patternCursor = 1;
    state.backprop.learningRate = 0.5;
    form->activateWindow();
    for (int epoch = 0; epoch < 2; ++epoch)
        for (const auto& step : ways) {
            ProgramState expected = state;
            RecordingView view;
            BackpropTick(expected.net, expected.backprop, view);
            const std::int64_t before = points();
            step();
            ExpectSameNetwork(state.net, expected.net);
            EXPECT_EQ(state.backprop.epochError, expected.backprop.epochError);
            EXPECT_EQ(points(), before + static_cast<std::int64_t>(view.points.size()));
            if (!view.points.empty()) {
                EXPECT_EQ(form->Chart1->series().at(points() - 1), view.points.back());
            }
        }
    EXPECT_EQ(form->SpeedButton1->actions().value(0)->text(), QStringLiteral("Un paso (F7)"));
    EXPECT_TRUE(waitFor([&] { return caption("ly") == QString::fromStdString(ValueFormat(state.net.y, ".")); }));
    // The value tooltips tell the step's δ as they tell a timer tick's.
    const QString tip = form->inspection()->valueToolTip(form->lv1);
    EXPECT_NE(tip.indexOf(QStringLiteral("retropropagación")), -1) << tip.toStdString();
}

TEST_F(StepTest, GeneticStepFromMenuOrF8IsOneGenerationOnACopy)
{
    click(form->Button2);
    slide(form->TrackBar3, 3);
    form->activateWindow();
    const std::function<void()> ways[] = {
        [&] { PickFromContextMenu(form->SpeedButton2); },
        [&] { QTest::keyClick(form.get(), Qt::Key_F8); },
    };
    for (const auto& step : ways) {
        ProgramState expected = state;
        ClockRandomSource expectedRandom = random;
        RecordingView view;
        GeneticTick(expected.net, expected.genetic, expectedRandom, view, 3);
        step();
        ExpectSameNetwork(state.net, expected.net);
        EXPECT_EQ(state.genetic.population, expected.genetic.population);
        ASSERT_EQ(view.points.size(), 1u);
        EXPECT_EQ(form->Chart1->series().at(points() - 1), view.points.back());
    }
    EXPECT_EQ(points(), 2);
    EXPECT_EQ(form->SpeedButton2->actions().value(0)->text(), QStringLiteral("Un paso (F8)"));
    EXPECT_NE(form->inspection()->valueToolTip(form->lw11).indexOf(QStringLiteral("generación 2")), -1);
}

TEST_F(StepTest, StepDoesNothingWhileThatTrainersTimerRuns)
{
    click(form->Button1);
    click(form->Button2);
    slide(form->TrackBar1, 1000);  // the first tick is a second away
    click(form->SpeedButton1);
    form->activateWindow();
    const NetworkState net = state.net;
    QTest::keyClick(form.get(), Qt::Key_F7);
    PickFromContextMenu(form->SpeedButton1);
    ExpectSameNetwork(state.net, net);
    click(form->SpeedButton1);

    // No event loop runs between the snapshot and the keys, so no
    // generation of the 1 ms timer gets in between.
    click(form->SpeedButton2);
    ASSERT_TRUE(form->Timer2->isActive());
    const NetworkState before = state.net;
    const GeneticState genetic = state.genetic;
    const std::int64_t plotted = points();
    QTest::keyClick(form.get(), Qt::Key_F8);
    EXPECT_EQ(state.genetic.population, genetic.population);
    EXPECT_EQ(points(), plotted);
    // The other trainer still steps while one timer runs.
    QTest::keyClick(form.get(), Qt::Key_F7);
    EXPECT_NE(state.net.patternCursor, before.patternCursor);
}

TEST_F(StepTest, OverflowInAStepShowsTheErrorBoxAndChangesNothing)
{
    click(form->Button1);
    state.net.u0 = -1e6;
    const WeightVector weights = GetWeights(state.net);
    form->activateWindow();
    QTest::keyClick(form.get(), Qt::Key_F7);
    EXPECT_TRUE(form->errorBox()->isVisible());
    EXPECT_EQ(form->errorBox()->text(), QStringLiteral("Floating point overflow."));
    EXPECT_EQ(GetWeights(state.net), weights);
    EXPECT_EQ(state.net.patternCursor, 1);
}

TEST_F(StepTest, ToggleTooltipsNameTheKeys)
{
    for (const auto& [button, keys] : {std::pair{form->SpeedButton1, QStringList{"Ctrl+E", "F7"}},
                                       std::pair{form->SpeedButton2, QStringList{"Ctrl+G", "F8"}}})
        for (const QString& key : keys)
            EXPECT_TRUE(button->toolTip().contains(key)) << button->toolTip().toStdString();
    EXPECT_EQ(form->SpeedButton1->toolTip(), QStringLiteral("Entrenar por retropropagación (Ctrl+E); un paso: F7"));
    EXPECT_EQ(form->SpeedButton2->toolTip(), QStringLiteral("Entrenar por algoritmo genético (Ctrl+G); un paso: F8"));
}

}  // namespace
