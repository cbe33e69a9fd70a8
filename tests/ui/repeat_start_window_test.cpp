// "Repetir el inicio" in the menus of "Inicializar" and "Inicializa": picked
// as a user picks it, it starts the run of the last press again.
#include "context_menu.h"
#include "form_fixture.h"

#include "ui/core/value_format.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace {

const QString kRepeat = QStringLiteral("Repetir el inicio");

class RepeatStartTest : public FormTest {
protected:
    // The bits of every chart point and of the weights now.
    std::vector<std::uint64_t> chartAndWeights() const
    {
        std::vector<std::uint64_t> bits;
        for (std::int64_t i = 0; i < points(); ++i)
            bits.push_back(std::bit_cast<std::uint64_t>(form->Chart1->series().at(i)));
        for (const double w : GetWeights(state.net))
            bits.push_back(std::bit_cast<std::uint64_t>(w));
        return bits;
    }
    void press(Qt::Key key, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(form.get(), key);
    }
    // The clock has moved on since the press, so a repeat that read it again would draw otherwise.
    static void letTheClockMove() { QTest::qWait(5); }
};

TEST_F(RepeatStartTest, RepeatOfInicializarGivesTheRunOfTheLastPress)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const MenuEntry before = PickFromContextMenu(form->Button1, kRepeat);
    EXPECT_TRUE(before.found);
    EXPECT_FALSE(before.enabled) << "nothing to repeat before the first press";

    click(form->Button1);
    const WeightVector start = GetWeights(state.net);
    press(Qt::Key_F7, 400);  // a hundred epochs, step by step
    const std::vector<std::uint64_t> run = chartAndWeights();
    ASSERT_EQ(points(), 100);

    letTheClockMove();
    click(form->Button4);  // "Añadir Ruido" reseeds from the clock in between
    EXPECT_FALSE(PickFromContextMenu(form->Button2, kRepeat).enabled) << "the other button was never pressed";
    EXPECT_TRUE(PickFromContextMenu(form->Button1, kRepeat).enabled);
    EXPECT_EQ(points(), 0) << "the chart is cleared as the button clears it";
    EXPECT_EQ(GetWeights(state.net), start);
    EXPECT_TRUE(waitFor([&] { return caption("lw11") == QString::fromStdString(ValueFormat(start[0], ".")); }));
    press(Qt::Key_F7, 400);
    EXPECT_EQ(chartAndWeights(), run);
}

TEST_F(RepeatStartTest, RepeatOfInicializaGivesTheEvolutionOfTheLastPress)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_FALSE(PickFromContextMenu(form->Button2, kRepeat).enabled);
    click(form->Button2);
    slide(form->TrackBar3, 3);
    press(Qt::Key_F8, 50);
    const std::vector<std::uint64_t> run = chartAndWeights();
    const auto population = state.genetic.population;

    letTheClockMove();
    click(form->Button1);  // the other trainer's start draws from the same source
    press(Qt::Key_F7, 8);
    EXPECT_TRUE(PickFromContextMenu(form->Button2, kRepeat).enabled);
    EXPECT_EQ(points(), 0);
    press(Qt::Key_F8, 50);
    EXPECT_EQ(chartAndWeights(), run);
    EXPECT_EQ(state.genetic.population, population);
}

}  // namespace
