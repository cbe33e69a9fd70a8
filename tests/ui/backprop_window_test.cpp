// The backpropagation panel used as a user would: initialise, train, tune, add noise.
#include "form_fixture.h"

#include "ui/widgets/tick_timer.h"

#include "ui/core/value_format.h"

#include <QApplication>
#include <QSignalSpy>

namespace {

using BackpropWindowTest = FormTest;

// The order matters: captions are compared position by position with GetWeights, so these names
// have to follow the order in which it returns the weights.
const char* const kWeightLabels[] = {"lw11", "lw12", "lw21", "lw22", "lv1", "lv2", "lu1", "lu2", "lu0"};

// Finds the labels by object name and dereferences the result directly, so each name in
// kWeightLabels must belong to a ValueLabel of the form.
QStringList WeightCaptions(const TForm1& form)
{
    QStringList captions;
    for (const char* name : kWeightLabels)
        captions << form.findChild<ValueLabel*>(QString::fromLatin1(name))->caption();
    return captions;
}

// Runs the weights through ValueFormat so that tests compare the text a user reads, not the raw
// doubles.
QStringList Formatted(const WeightVector& weights)
{
    QStringList texts;
    for (const double w : weights)
        texts << QString::fromStdString(ValueFormat(w));
    return texts;
}

TEST_F(BackpropWindowTest, PanelStartsWithItsSettings)
{
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Inicializar"));
    EXPECT_EQ(form->SpeedButton1->text(), QStringLiteral("Entrenar"));
    EXPECT_EQ(form->Button4->text(), QStringLiteral("Añadir Ruido"));
    EXPECT_EQ(caption("Label18"), QStringLiteral("Entrenamiento por BACKPROPAGATION:"));
    EXPECT_EQ(caption("Label13"), QStringLiteral("Timer:"));
    EXPECT_EQ(caption("Label14"), QStringLiteral("Tasa de Aprendizaje:"));
    struct Bar {
        QSlider* slider = nullptr;
        int min = 0, max = 0, value = 0, tick = 0;
        QRect geometry;
    };
    // The last braces hold x, y, width and height. TrackBar1's starting value of 200 has to agree
    // with the timer interval checked below.
    for (const Bar& bar : {Bar{form->TrackBar1, 1, 1000, 200, 100, {200, 336, 161, 33}},
                           Bar{form->TrackBar2, 0, 4000, 1000, 50, {160, 384, 201, 33}},
                           Bar{form->TrackBar4, 1, 50, 20, 5, {40, 440, 97, 33}}}) {
        EXPECT_EQ(bar.slider->minimum(), bar.min);
        EXPECT_EQ(bar.slider->maximum(), bar.max);
        EXPECT_EQ(bar.slider->value(), bar.value);
        EXPECT_EQ(bar.slider->tickInterval(), bar.tick);
        EXPECT_EQ(bar.slider->geometry(), bar.geometry);
    }
    EXPECT_EQ(form->Timer1->interval(), 200);
    EXPECT_EQ(form->Timer1->timerType(), Qt::PreciseTimer);
}

TEST_F(BackpropWindowTest, InicializarDrawsShowsAndClears)
{
    // Plants a point and an epoch error first, so the checks below can tell what the button resets
    // (the points) from what it leaves alone (epochError stays 0.5).
    form->AppendError(1.0);
    state.backprop.epochError = 0.5;
    click(form->Button1);
    EXPECT_EQ(WeightCaptions(*form), Formatted(GetWeights(state.net)));
    // The draw is half open: -0.5 is excluded and 0.5 is allowed.
    for (const double w : GetWeights(state.net)) {
        EXPECT_GT(w, -0.5);
        EXPECT_LE(w, 0.5);
    }
    EXPECT_EQ(caption("ly"), "0.000");
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(state.net.patternCursor, 1);
    EXPECT_EQ(state.backprop.learningRate, 1.0);
    EXPECT_EQ(state.backprop.epochError, 0.5);
    EXPECT_EQ(caption("Ltasa"), "1");  // only moving the track bar rewrites it
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(BackpropWindowTest, EntrenarTrainsOneEpochPerFourTicksUntilClickedAgain)
{
    click(form->Button1);
    slide(form->TrackBar1, 1);
    EXPECT_EQ(form->Timer1->interval(), 1);
    // Attached before training starts, so that no tick is missed; the point and cursor checks
    // below are computed from this count.
    QSignalSpy ticks(form->Timer1, &TickTimer::timeout);
    const QStringList initial = WeightCaptions(*form);

    click(form->SpeedButton1);
    EXPECT_TRUE(form->SpeedButton1->isChecked());
    EXPECT_TRUE(form->Timer1->isActive());
    // Five points take at least 20 ticks, four to an epoch.
    ASSERT_TRUE(waitFor([&] { return points() >= 5; }));
    click(form->SpeedButton1);
    EXPECT_FALSE(form->SpeedButton1->isChecked());
    EXPECT_FALSE(form->Timer1->isActive());

    const auto count = ticks.count();
    // Whole epochs become points and the remainder shows in the cursor, which counts from 1. With
    // 22 ticks there are 5 points and the cursor stands at 3.
    EXPECT_EQ(points(), count / 4);
    EXPECT_EQ(state.net.patternCursor, 1 + count % 4);
    EXPECT_NE(WeightCaptions(*form), initial);
    EXPECT_EQ(WeightCaptions(*form), Formatted(GetWeights(state.net)));
    // The upper bound allows one unit of error for each of the four ticks behind a point.
    for (std::int64_t i = 0; i < points(); ++i) {
        EXPECT_GE(form->Chart1->series().at(i), 0.0);
        EXPECT_LE(form->Chart1->series().at(i), 4.0);
    }
    // At a 1 ms interval, 20 ms leaves room for many more ticks if the timer were still running.
    QTest::qWait(20);
    EXPECT_EQ(ticks.count(), count);  // stopped means stopped
}

TEST_F(BackpropWindowTest, TrackBarsSetIntervalAndRateAtOnce)
{
    // Training starts first, so the new interval is applied to a running timer, which must stay
    // active.
    click(form->SpeedButton1);
    slide(form->TrackBar1, 350);
    EXPECT_EQ(form->Timer1->interval(), 350);
    EXPECT_TRUE(form->Timer1->isActive());
    slide(form->TrackBar2, 250);
    EXPECT_EQ(caption("Ltasa"), "0.250");
    // The bar counts thousandths: 250 gives 0.25, which a double holds exactly, so plain equality
    // works.
    EXPECT_EQ(state.backprop.learningRate, 0.25);
    slide(form->TrackBar2, 0);
    EXPECT_EQ(caption("Ltasa"), "0.000");
    click(form->SpeedButton1);
}

TEST_F(BackpropWindowTest, NoiseMovesTheWeightsButNotTheLabels)
{
    click(form->Button1);
    const WeightVector before = GetWeights(state.net);
    const QStringList captions = WeightCaptions(*form);
    click(form->Button4);
    const WeightVector after = GetWeights(state.net);
    EXPECT_NE(after, before);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_GT(after[i] - before[i], -10.0);
        EXPECT_LE(after[i] - before[i], 10.0);
    }
    // The labels still show the values from initialisation, although the net has already moved
    // away from them.
    EXPECT_EQ(WeightCaptions(*form), captions);
}

TEST_F(BackpropWindowTest, OverflowUnderTheTimerShowsOneBoxAndChangesNothing)
{
    click(form->Button1);
    slide(form->TrackBar1, 1);
    state.net.u0 = -1e6;
    // Taken after the extreme u0 is planted, so the later comparison proves that the failing ticks
    // left the net as it was.
    const WeightVector weights = GetWeights(state.net);
    QSignalSpy ticks(form->Timer1, &TickTimer::timeout);
    click(form->SpeedButton1);
    // Had they succeeded, 20 ticks would have made five points; instead there must be none, and a
    // single box for all the failures.
    ASSERT_TRUE(waitFor([&] { return ticks.count() >= 20; }));

    EXPECT_TRUE(form->errorBox()->isVisible());
    EXPECT_EQ(form->errorBox()->text(), QStringLiteral("Floating point overflow."));
    EXPECT_EQ(form->findChildren<QMessageBox*>().size(), 1);
    EXPECT_EQ(GetWeights(state.net), weights);
    EXPECT_EQ(state.net.patternCursor, 1);
    EXPECT_EQ(points(), 0);
    EXPECT_TRUE(form->Timer1->isActive());

    // Closed, the box leaves the user time to stop the trainer: the ticks go
    // on failing quietly, and it comes back only while the trainer still runs.
    form->errorBox()->accept();
    ticks.clear();
    // Fifty ticks at 1 ms have to fit inside the quiet time, or the box could be back before the
    // next check.
    ASSERT_TRUE(waitFor([&] { return ticks.count() >= 50; }));
    EXPECT_FALSE(form->errorBox()->isVisible());
    ASSERT_TRUE(waitFor([&] { return form->errorBox()->isVisible(); }, 3 * TForm1::kTimerErrorQuietMs));

    // New weights and training resumes.
    form->errorBox()->accept();
    // Redrawing replaces the planted u0 while the timer is still running, so points appear without
    // another click on the trainer's button.
    click(form->Button1);
    ASSERT_TRUE(waitFor([&] { return points() >= 2; }));
    click(form->SpeedButton1);
}

TEST_F(BackpropWindowTest, AFailingTrainerIsStoppedFromTheErrorBoxOrAfterClosingIt)
{
    click(form->Button1);
    click(form->Button2);
    slide(form->TrackBar1, 1);
    state.net.u0 = -1e6;
    const struct {
        QPushButton* toggle;
        TickTimer* timer;
        Qt::Key key;
        bool closeFirst;
    } cases[] = {
        {form->SpeedButton1, form->Timer1, Qt::Key_E, false},
        {form->SpeedButton1, form->Timer1, Qt::Key_E, true},
        {form->SpeedButton2, form->Timer2, Qt::Key_G, false},
    };
    for (const auto& c : cases) {
        // Qt's codes for letter keys equal their ASCII capitals, so the cast prints E or G.
        SCOPED_TRACE(testing::Message() << "Ctrl+" << char(c.key) << (c.closeFirst ? " after closing the box" : ""));
        // The genetic trainer overflows once its first individual does.
        state.genetic.population[0].fill(-1e6);
        click(c.toggle);
        // Each box after the first waits out the quiet time that follows a close.
        ASSERT_TRUE(waitFor([&] { return form->errorBox()->isVisible(); }, 3 * TForm1::kTimerErrorQuietMs));
        // Keys reach the box once it is the active window, as it is for the user.
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == form->errorBox(); }));
        // Two ways to stop: close the box and click the button, or press the shortcut while the
        // box is still open.
        if (c.closeFirst) {
            QTest::keyClick(form->errorBox(), Qt::Key_Escape);
            ASSERT_FALSE(form->errorBox()->isVisible());
            click(c.toggle);  // the mouse on "Entrenar"
        } else {
            QTest::keyClick(form->errorBox(), c.key, Qt::ControlModifier);
            // The shortcut stops the trainer without closing the box. It is closed by hand here so
            // that the next case waits for a new box, not this one.
            EXPECT_TRUE(form->errorBox()->isVisible());
            form->errorBox()->accept();
        }
        EXPECT_FALSE(c.toggle->isChecked());
        EXPECT_FALSE(c.timer->isActive());
        // Plants the overflow again, so the next case starts from a failing net.
        state.net.u0 = -1e6;
    }
}

TEST_F(BackpropWindowTest, TheErrorBoxSpeaksSpanish)
{
    // Qt may put an ampersand in a button's text to mark its shortcut letter, so it is removed
    // before comparing.
    EXPECT_EQ(form->errorBox()->button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("Aceptar"));
}

}  // namespace
