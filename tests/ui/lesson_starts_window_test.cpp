// "Inicios de ejemplo" in the menus of "Inicializar" and "Inicializa": picked
// as a user picks it, an entry puts the track bars at its settings and starts
// from its seed, and "Repetir el inicio" repeats it as it repeats a press.
#include "context_menu.h"
#include "form_fixture.h"

#include "training/fakes.h"
#include "training/lesson_starts.h"
#include "ui/core/value_format.h"
#include "ui/window/trainer_unit.h"

#include <cstring>

namespace {

// Checks the example starts by driving the real menus with key presses and comparing the outcome
// with a second ProgramState. One test compares the menu texts with kLessonStarts. The other two
// first move a track bar away, pick an entry through the open menu, then initialise `expected`
// from the same table entry and seed and compare weights or population. Because `expected` is
// never trained, it still holds the starting values when the repeat entry is checked after
// training.
const QString kExamples = QStringLiteral("Inicios de ejemplo");

class LessonStartsTest : public FormTest {
protected:
    // The entries of the submenu in `button`'s context menu.
    static QStringList entries(QPushButton* button)
    {
        // Read from the button's actions without opening a menu; the list stays empty if no action
        // has that text and a submenu.
        QStringList names;
        for (const QAction* action : button->actions())
            if (action->text() == kExamples && action->menu())
                for (const QAction* entry : action->menu()->actions())
                    names << entry->text();
        return names;
    }
    // Right-clicks `button`, goes down to "Inicios de ejemplo", opens it with
    // the right arrow, goes down to `name` and presses Return.
    static bool pick(QPushButton* button, const char* name)
    {
        const QString wanted = QString::fromUtf8(name);
        bool picked = false;
        // Runs while the context menu is open. Each path out ends with Return or Escape, so that
        // no menu is left open for the rest of the test.
        const auto use = [&](QMenu* menu) {
            // One press more than there are entries, so a menu without the wanted entry ends the
            // loop instead of cycling for ever.
            for (qsizetype i = 0; i <= menu->actions().size(); ++i) {
                QTest::keyClick(menu, Qt::Key_Down);
                if (menu->activeAction() && menu->activeAction()->text() == kExamples)
                    break;
            }
            // The loop may also have run out, so the active entry is checked again before its
            // submenu is used.
            QAction* examples = menu->activeAction();
            if (!examples || examples->text() != kExamples || !examples->menu()) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            QTest::keyClick(menu, Qt::Key_Right);
            QMenu* sub = examples->menu();
            if (!QTest::qWaitFor([&] { return sub->isVisible(); })) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            // Looks before pressing Down, unlike the loop above: opening a submenu with the right
            // arrow already highlights its first entry, and a press first would skip it.
            for (qsizetype i = 0; i <= sub->actions().size(); ++i) {
                if (sub->activeAction() && sub->activeAction()->text() == wanted)
                    break;
                QTest::keyClick(sub, Qt::Key_Down);
            }
            // Read before the key is sent, since Return closes the menu and its active entry is
            // lost.
            picked = sub->activeAction() && sub->activeAction()->text() == wanted;
            QTest::keyClick(sub, picked ? Qt::Key_Return : Qt::Key_Escape);
            // The first Escape closes only the submenu; the parent needs its own.
            if (!picked)
                QTest::keyClick(menu, Qt::Key_Escape);
        };
        if (!WithContextMenu([&] { RightClick(button); }, use))
            ADD_FAILURE() << "no context menu opened";
        // The window is active again once the menu has closed, as for a user.
        button->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(button->window()))
            ADD_FAILURE() << "the window did not come back";
        return picked;
    }
    static const LessonStart& start(const char* name)
    {
        for (const LessonStart& s : kLessonStarts)
            if (std::strcmp(s.name, name) == 0)
                return s;
        // A misspelt name fails the test but still needs a valid reference to return, hence the
        // first entry.
        ADD_FAILURE() << name;
        return kLessonStarts[0];
    }
};

TEST_F(LessonStartsTest, EachInitialiseButtonOffersItsTrainersStartsBelowRepeat)
{
    // Both lists are filled in table order, so the comparisons below check the order of the
    // entries as well as their texts.
    QStringList backprop, genetic;
    for (const LessonStart& s : kLessonStarts)
        (s.trainer == LessonStart::Trainer::Backprop ? backprop : genetic) << QString::fromUtf8(s.name);
    EXPECT_EQ(entries(form->Button1), backprop);
    EXPECT_EQ(entries(form->Button2), genetic);
    // Fixed counts, so two empty lists cannot pass as equal; adding a start to the table means
    // changing them.
    EXPECT_EQ(backprop.size(), 3);
    EXPECT_EQ(genetic.size(), 2);
    // "Repetir el inicio" stays the first entry, as before.
    EXPECT_EQ(form->Button1->actions().value(0)->text(), QStringLiteral("Repetir el inicio"));
    EXPECT_EQ(form->Button2->actions().value(0)->text(), QStringLiteral("Repetir el inicio"));
}

TEST_F(LessonStartsTest, ABackpropagationStartSetsItsRateAndNoiseAndItsSeedsWeights)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Away from 1000, so that finding 1000 (rate 1.0) later shows that the pick moved the bar.
    slide(form->TrackBar2, 2500);
    const char* name = "Mínimo local (tasa 1): «Añadir Ruido» a 2 lo saca";
    const LessonStart& s = start(name);
    ASSERT_TRUE(pick(form->Button1, name));

    ProgramState expected;
    ClockRandomSource random;
    RecordingView view;
    InitBackprop(expected.net, expected.backprop, random, view, s.ratePosition, s.seed);
    EXPECT_EQ(GetWeights(state.net), GetWeights(expected.net));
    EXPECT_EQ(state.net.patternCursor, 1);
    EXPECT_EQ(state.backprop.learningRate, 1.0);
    EXPECT_EQ(form->TrackBar2->value(), 1000);
    EXPECT_EQ(form->TrackBar4->value(), s.noiseAmplitude);
    EXPECT_EQ(caption("Ltasa"), QString::fromStdString(ValueFormat(1.0, form->decimalSeparator().toStdString())));
    EXPECT_TRUE(waitFor([&] {
        return caption("lv1")
            == QString::fromStdString(ValueFormat(expected.net.v1, form->decimalSeparator().toStdString()));
    }));

    // Trained a little, then "Repetir el inicio": the start's weights again.
    for (int i = 0; i < 40; ++i)
        form->backpropTrainer()->step();
    // Without this, the check after the repeat would also pass if training had changed nothing.
    EXPECT_NE(GetWeights(state.net), GetWeights(expected.net));
    EXPECT_TRUE(PickFromContextMenu(form->Button1, QStringLiteral("Repetir el inicio")).enabled);
    EXPECT_EQ(GetWeights(state.net), GetWeights(expected.net));
    EXPECT_EQ(points(), 0);
}

TEST_F(LessonStartsTest, AGeneticStartSetsItsGenesAndItsSeedsPopulation)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Must differ from the entry's genes, or the track bar check below would prove nothing.
    slide(form->TrackBar3, 4);
    const char* name = "Población que encuentra XOR (1 gen)";
    const LessonStart& s = start(name);
    ASSERT_TRUE(pick(form->Button2, name));

    ProgramState expected;
    ClockRandomSource random;
    RecordingView view;
    // Takes no gene count, so the genes are checked only through the track bar and its label.
    InitPopulation(expected.net, expected.genetic, random, view, s.seed);
    EXPECT_EQ(state.genetic.population, expected.genetic.population);
    EXPECT_EQ(GetWeights(state.net), expected.genetic.population[0]);
    EXPECT_EQ(form->TrackBar3->value(), s.genes);
    EXPECT_EQ(caption("Label15"), QStringLiteral("Genes:%1").arg(s.genes));

    form->geneticTrainer()->step();
    // One point now makes the zero after the repeat meaningful: the chart was emptied.
    EXPECT_EQ(points(), 1);
    EXPECT_TRUE(PickFromContextMenu(form->Button2, QStringLiteral("Repetir el inicio")).enabled);
    EXPECT_EQ(state.genetic.population, expected.genetic.population);
    EXPECT_EQ(points(), 0);
}

}  // namespace
