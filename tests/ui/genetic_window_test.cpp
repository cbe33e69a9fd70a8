// The genetic panel used as a user would, alone and beside backpropagation.
#include "form_fixture.h"

#include "ui/widgets/tick_timer.h"

#include "ui/core/value_format.h"

#include <QSignalSpy>

namespace {

using GeneticWindowTest = FormTest;

// The order matters: the first nine names line up with GetWeights(), so the tests can index both
// with one i. The last four are the inputs and outputs, in the order of the tail of the values
// array below.
const char* const kAllLabels[] = {"lw11", "lw12", "lw21", "lw22", "lv1", "lv2", "lu1",
                                  "lu2",  "lu0",  "lx1",  "lx2",  "ly",  "ls"};

QString Text(double v)
{
    return QString::fromStdString(ValueFormat(v));
}

TEST_F(GeneticWindowTest, PanelStartsWithItsSettings)
{
    EXPECT_EQ(form->Button2->text(), QStringLiteral("Inicializa"));
    EXPECT_EQ(form->SpeedButton2->text(), QStringLiteral("Entrenar"));
    EXPECT_EQ(caption("Label16"), QStringLiteral("Entrenamiento por ALGORITMO GENETICO:"));
    EXPECT_EQ(caption("Label17"), QStringLiteral("Tasa de Mutación"));
    EXPECT_EQ(form->TrackBar3->minimum(), 1);
    EXPECT_EQ(form->TrackBar3->maximum(), 9);
    EXPECT_EQ(form->TrackBar3->value(), 1);
    EXPECT_EQ(form->TrackBar3->geometry(), QRect(640, 384, 201, 25));
    EXPECT_EQ(form->Timer2->interval(), 1);
    EXPECT_FALSE(form->Timer2->isActive());
}

TEST_F(GeneticWindowTest, InicializaFillsThePopulationAndShowsSlotOne)
{
    // Gives the chart a point to lose, so that points() == 0 at the end proves the click cleared
    // it; on an empty chart that check would pass anyway.
    form->AppendError(1.0);
    click(form->Button2);
    for (const Individual& individual : state.genetic.population)
        for (const double gene : individual) {
            // The range is open below and closed above: a gene may equal 19.5 but not -19.5.
            EXPECT_GT(gene, -19.5);
            EXPECT_LE(gene, 19.5);
        }
    EXPECT_EQ(GetWeights(state.net), state.genetic.slot(1));
    const NetworkState& net = state.net;
    const double values[] = {net.w11, net.w12, net.w21, net.w22, net.v1, net.v2, net.u1,
                             net.u2,  net.u0,  net.x1,  net.x2,  net.y,  net.s};
    for (std::size_t i = 0; i < std::size(kAllLabels); ++i)
        EXPECT_EQ(caption(kAllLabels[i]), Text(values[i])) << kAllLabels[i];
    EXPECT_EQ(points(), 0);
}

TEST_F(GeneticWindowTest, TrackBarNamesTheGenesPerMutant)
{
    slide(form->TrackBar3, 3);
    EXPECT_EQ(caption("Label15"), QStringLiteral("Genes:3"));
    slide(form->TrackBar3, 9);
    EXPECT_EQ(caption("Label15"), QStringLiteral("Genes:9"));
}

TEST_F(GeneticWindowTest, EntrenarPlotsOnePointPerGenerationAndTheErrorFalls)
{
    click(form->Button2);
    // Attached before the trainer starts, so that no timeout is missed and the count can be
    // compared exactly with the number of points.
    QSignalSpy generations(form->Timer2, &TickTimer::timeout);
    click(form->SpeedButton2);
    EXPECT_TRUE(form->Timer2->isActive());
    ASSERT_TRUE(waitFor([&] { return points() >= 200; }, 20000));
    // Stopping comes before reading: a generation still running could change the series and the
    // weights between two checks.
    click(form->SpeedButton2);
    EXPECT_FALSE(form->Timer2->isActive());

    const ErrorSeries& series = form->Chart1->series();
    EXPECT_EQ(series.size(), generations.count());
    // Elitism: the best error never rises from one generation to the next.
    for (std::int64_t i = 1; i < series.size(); ++i)
        EXPECT_LE(series.at(i), series.at(i - 1)) << "generation " << i;
    // The loop above also accepts a flat series; this strict comparison demands that the error
    // really fell.
    EXPECT_LT(series.at(series.size() - 1), series.at(0));
    // The labels show the weights the last generation left loaded.
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(caption(kAllLabels[i]), Text(GetWeights(state.net)[i]));
    EXPECT_EQ(state.net.patternCursor, 5);
}

TEST_F(GeneticWindowTest, BothTrainersRunTogether)
{
    click(form->Button1);
    click(form->Button2);
    // At the default interval of 200 ms, 100 ticks would use up the whole 20 s limit of the wait
    // below.
    slide(form->TrackBar1, 1);
    QSignalSpy ticks(form->Timer1, &TickTimer::timeout);
    QSignalSpy generations(form->Timer2, &TickTimer::timeout);
    click(form->SpeedButton1);
    click(form->SpeedButton2);
    ASSERT_TRUE(waitFor([&] { return ticks.count() >= 100 && generations.count() >= 100; }, 20000));
    click(form->SpeedButton1);
    click(form->SpeedButton2);
    EXPECT_FALSE(form->errorBox()->isVisible());
    // Every generation plots a point; backpropagation adds one per finished epoch.
    EXPECT_GE(points(), generations.count());
    // An epoch is four ticks, one per pattern, and the integer division drops an unfinished one.
    // With 100 generations and 103 ticks, the chart may hold 100 to 125 points.
    EXPECT_LE(points(), generations.count() + ticks.count() / 4);
    // Both trainers write to the same state.net, so the weights are checked after they have taken
    // turns on it.
    for (const double w : GetWeights(state.net))
        EXPECT_TRUE(std::isfinite(w));
}

}  // namespace
