// The hover views: neuron popups, value and rate texts, the chart's point, and
// accessible names. Looking never changes the network, the labels or the chart.
#include "form_fixture.h"

#include "ui/inspection/inspection_layer.h"
#include "ui/widgets/network_diagram.h"
#include "ui/widgets/neuron_popup.h"
#include "ui/window/trainer_unit.h"

#include <QGroupBox>
#include <QRadioButton>

#include <map>

namespace {

using InspectionTest = FormTest;

// Drives the whole window and checks what a hovering mouse or a screen reader gets from it. Each
// test starts from the fixture's fresh window and state, brings the network to a known point by
// clicks, by writing into the state or by calling the timer handlers directly where the number of
// steps matters, and then reads popup cells, hover texts or descriptions. Expected numbers are
// recomputed from the same state the window works on. One test compares snapshots taken before and
// after hovering, to show that looking leaves the state alone.
const WeightVector kXor = {20, -20, 20, -20, 20, 20, -10, 30, -30};

// Everything a user can see of the program's state.
struct Snapshot {
    NetworkState net;
    QStringList captions;
    std::int64_t points;

    // Copies the network and the texts, so that later changes to the window or the state cannot
    // reach an earlier snapshot.
    static Snapshot of(const TForm1& form, const ProgramState& state)
    {
        Snapshot shot{state.net, {}, form.Chart1->series().size()};
        for (const QLabel* label : form.findChildren<QLabel*>())
            if (label->window() == &form) {  // not the hover texts themselves
                // The newest caption is taken, not the drawn text: a frame still due at the first
                // snapshot would otherwise look like a change at the second.
                const auto* value = qobject_cast<const ValueLabel*>(label);
                shot.captions << (value ? value->caption() : label->text());
            }
        return shot;
    }
    // The nine weights are compared through GetWeights and the other seven fields as an array, all
    // exactly. A NaN among those seven makes a snapshot differ even from itself.
    bool operator==(const Snapshot& other) const
    {
        const auto fields = [](const NetworkState& n) {
            return std::array<double, 7>{n.h1, n.h2, n.x1, n.x2, n.s, n.y, static_cast<double>(n.patternCursor)};
        };
        return GetWeights(net) == GetWeights(other.net) && fields(net) == fields(other.net)
            && captions == other.captions && points == other.points;
    }
};

// Sends both things a resting mouse causes, the move and then the tooltip request, so it serves
// widgets with a popup and widgets with a text alike, without waiting for the tooltip delay.
void Hover(QWidget* widget)
{
    QTest::mouseMove(widget, widget->rect().center());
    QHelpEvent help(QEvent::ToolTip, widget->rect().center(), widget->mapToGlobal(widget->rect().center()));
    QCoreApplication::sendEvent(widget, &help);
}

TEST_F(InspectionTest, NeuronPopupShowsTheNeuronOverTheInputSquare)
{
    // Hidden 1 gets 20, 20 and bias -10, hidden 2 gets -20, -20 and 30, the output 20, 20 and -30.
    // For inputs 1 and 0 both hidden sums are 10, so both outputs are near 1 and the output's sum
    // is about 10: near 1. For equal inputs one hidden output is near 0 and that sum is about -10:
    // near 0.
    SetWeights(state.net, kXor);
    const struct {
        Shape* shape;
        Neuron neuron;
        const char* title;
        const char* gate;
    } cases[] = {
        {form->Shape3, Neuron::Hidden1, "Neurona oculta 1", "OR"},
        {form->Shape4, Neuron::Hidden2, "Neurona oculta 2", "NAND"},
        {form->Shape5, Neuron::Output, "Neurona de salida", "XOR"},
    };
    for (const auto& c : cases) {
        Hover(c.shape);
        NeuronPopup* popup = form->inspection()->neuronPopup();
        ASSERT_TRUE(popup->isVisible()) << c.title;
        EXPECT_EQ(popup->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(popup->tableLines().last(), QStringLiteral("Función: ") + c.gate);

        // Its corners are the network's own outputs on the four patterns.
        const int last = NeuronPopup::kGrid - 1;
        // Columns grow with the first input, but rows run downwards while the second input grows
        // upwards, so pattern 1, both inputs 0, is at the bottom left.
        const struct {
            int column, row, pattern;
        } corners[] = {{0, last, 1}, {last, last, 2}, {0, 0, 3}, {last, 0, 4}};
        for (const auto& corner : corners) {
            // Works on a copy, since loading a pattern and running Forward overwrite inputs and
            // outputs that belong to the live state.
            NetworkState net = state.net;
            LoadPattern(net, corner.pattern);
            const double y = Forward(net);
            const double expected = c.neuron == Neuron::Hidden1 ? net.h1 : c.neuron == Neuron::Hidden2 ? net.h2 : y;
            EXPECT_EQ(popup->cell(corner.column, corner.row), expected) << c.title << ", pattern " << corner.pattern;
        }
        // Leaving the neuron must hide the popup, which also makes the next case prove that its
        // own hover opened it.
        QTest::mouseMove(form.get(), QPoint(700, 460));
        EXPECT_FALSE(popup->isVisible());
    }
}

TEST_F(InspectionTest, PopupFollowsTheWeightsWhileTraining)
{
    click(form->Button2);  // a random population
    Hover(form->Shape5);
    const double before = form->inspection()->neuronPopup()->cell(10, 10);
    click(form->Button1);  // new weights, as training would bring
    // The popup need not be repainted by the time the click returns, so the test waits for the
    // cell to change before comparing its value.
    ASSERT_TRUE(waitFor([&] { return form->inspection()->neuronPopup()->cell(10, 10) != before; }));
    EXPECT_EQ(form->inspection()->neuronPopup()->cell(10, 10),
              NeuronOutput(GetWeights(state.net), Neuron::Output, 10.0 / 95, 1 - 10.0 / 95));
}

TEST_F(InspectionTest, ValueTextsGiveSeventeenDigitsAndWhatLastSetTheWeight)
{
    EXPECT_NE(form->inspection()->valueToolTip(form->lw11).indexOf(QStringLiteral("Ninguna acción")), -1);
    click(form->Button1);
    const QString init = form->inspection()->valueToolTip(form->lv1);
    EXPECT_TRUE(init.startsWith(QStringLiteral("v1 = "))) << init.toStdString();
    EXPECT_NE(init.indexOf(QStringLiteral("«Inicializar»")), -1);
    // Takes the first line and, of that, what follows the equals sign: the number alone.
    const QString digits = init.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(" = "), 1);
    EXPECT_EQ(digits.toDouble(), state.net.v1);  // 17 digits read back to the very double

    SetWeights(state.net, {});
    state.backprop.learningRate = 0.5;
    form->Timer1Timer();  // pattern 1 with zero weights: h1 = 0.5 feeds v1
    const QString step = form->inspection()->valueToolTip(form->lv1);
    EXPECT_NE(step.indexOf(QStringLiteral("retropropagación")), -1) << step.toStdString();
    EXPECT_NE(step.indexOf(QStringLiteral("tasa = 0.5")), -1) << step.toStdString();
    // The line break pins the whole number; without it 0.5 would also match the start of 0.51.
    EXPECT_NE(step.indexOf(QStringLiteral("entrada = 0.5\n")), -1) << step.toStdString();

    click(form->Button4);
    EXPECT_NE(form->inspection()->valueToolTip(form->lu0).indexOf(QStringLiteral("«Añadir Ruido»")), -1);
    click(form->Button2);
    // Two ticks after a new population make two generations, the count the text must name.
    form->Timer2Timer();
    form->Timer2Timer();
    EXPECT_NE(form->inspection()->valueToolTip(form->lw22).indexOf(QStringLiteral("generación 2")), -1);
    EXPECT_EQ(form->inspection()->valueToolTip(form->ly),
              QStringLiteral("salida y = ") + QString::number(state.net.y, 'g', 17));
}

TEST_F(InspectionTest, EveryEquationOfAStepsTooltipHoldsWithTheNumbersItShows)
{
    // u0 at 2: its ulp is 4.4e-16, so the sum with a step of a few hundredths
    // rounds, and the change the weight stored is not the product's last digits.
    SetWeights(state.net, {0, 0, 0, 0, 0, 0, 0, 0, 2});
    state.backprop.learningRate = 1;
    state.net.patternCursor = 2;  // target 1 below an output of 0.88: a positive step
    form->Timer1Timer();
    const QString tip = form->inspection()->valueToolTip(form->lu0);
    // Each side of an equation but the last, by the number it is said to equal.
    std::map<QString, double> shown;
    // A line "a = b = 3" stores 3 under both "a" and "b"; a line without an equals sign has one
    // side and stores nothing.
    for (const QString& line : tip.split(QLatin1Char('\n'))) {
        const QStringList sides = line.split(QStringLiteral(" = "));
        for (qsizetype i = 0; i + 1 < sides.size(); ++i)
            shown[sides[i]] = sides.back().toDouble();
    }
    // A missing name fails the test and yields 0, so that the end iterator is never dereferenced.
    const auto value = [&](const char* name) {
        const auto found = shown.find(QString::fromUtf8(name));
        EXPECT_NE(found, shown.end()) << name << " in " << tip.toStdString();
        return found == shown.end() ? 0.0 : found->second;
    };
    const double product = value("tasa · δ · entrada");
    const double change = value("cambio guardado (peso nuevo − anterior)");
    // The factors are multiplied in long double and rounded to double once at the end, so an
    // intermediate rounding does not spoil the exact comparison where long double is wider.
    EXPECT_EQ(product, static_cast<double>(static_cast<long double>(value("tasa")) * value("δ") * value("entrada")));
    // The new weight is so close to 2 that this subtraction is exact and gives the very change
    // that was stored.
    EXPECT_EQ(change, state.net.u0 - 2);
    EXPECT_NE(product, change) << "a case where the two differ";
}

TEST_F(InspectionTest, RateTextsTellAchievedAgainstRequested)
{
    EXPECT_NE(form->geneticTrainer()->rateText(form->numberFormat()).indexOf(QStringLiteral("detenido")), -1);
    click(form->Button2);
    click(form->SpeedButton2);
    QTest::qWait(300);
    // Read while the trainer still runs, since a stopped one gives another text. The achieved rate
    // depends on the machine, so only the words before it are checked.
    const QString running = form->geneticTrainer()->rateText(form->numberFormat());
    click(form->SpeedButton2);
    EXPECT_NE(running.indexOf(QStringLiteral("pedidos 1000.0 generaciones/s, logrados")), -1) << running.toStdString();
    EXPECT_NE(form->backpropTrainer()->rateText(form->numberFormat()).indexOf(QStringLiteral("cada 200 ms")), -1);
}

TEST_F(InspectionTest, ChartTextNamesThePointUnderTheCursor)
{
    for (const double e : {2.0, 1.5, 1.0})
        form->AppendError(e);
    // Three points span the plot, so its left edge is X = 0 and its right edge X = 2; the cursor's
    // height does not have to meet the line.
    const QRect plot = form->Chart1->plotArea();
    EXPECT_EQ(form->Chart1->pointToolTip(QPoint(plot.left(), plot.center().y())), QStringLiteral("X = 0, Y = 2.000"));
    EXPECT_EQ(form->Chart1->pointToolTip(QPoint(plot.right(), plot.center().y())), QStringLiteral("X = 2, Y = 1.000"));
    for (int i = 0; i < 100000; ++i)
        form->AppendError(i % 2 ? 0.25 : 0.75);
    // With some 100,000 points each column holds hundreds, alternating between 0.75 and 0.25, so
    // the text gives their range instead of a single value.
    const QString crowded = form->Chart1->pointToolTip(plot.center());
    EXPECT_NE(crowded.indexOf(QStringLiteral("de 0.250 a 0.750")), -1) << crowded.toStdString();
    EXPECT_EQ(form->Chart1->pointToolTip(QPoint(2, 2)), QString());
}

TEST_F(InspectionTest, LookingChangesNothing)
{
    click(form->Button1);
    click(form->Button2);
    form->AppendError(1.0);
    const Snapshot before = Snapshot::of(*form, state);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{form->Shape3, form->Shape4, form->Shape5, form->lw11, form->ly, form->Chart1,
                                         form->TrackBar1, form->Bevel1, form->TrackBar3})
        Hover(widget);
    // Gives queued updates and frames time to run, so that a delayed side effect of hovering is
    // caught too.
    QTest::qWait(50);
    EXPECT_TRUE(Snapshot::of(*form, state) == before);
    EXPECT_FALSE(form->errorBox()->isVisible());

    // Not even where the network itself would overflow.
    state.net.u0 = -1e6;
    Hover(form->Shape5);
    QTest::qWait(50);
    EXPECT_FALSE(form->errorBox()->isVisible());
    // The output is 1 / (1 + e^1000000); the power exceeds what a double can hold, and the
    // quotient comes to exactly 0.
    EXPECT_EQ(form->inspection()->neuronPopup()->cell(0, 0), 0.0);
}

TEST_F(InspectionTest, EveryControlHasAnAccessibleName)
{
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        // The bevels are bare frames; the error box is a window of its own.
        if (widget->window() != form.get() || widget == form->Bevel1 || widget == form->Bevel2)
            continue;
        QString name = widget->accessibleName();
        // Only a widget without an explicit name falls back on the text it displays.
        if (name.isEmpty()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                name = button->text();  // a button is named by its text
            else if (const auto* label = qobject_cast<const QLabel*>(widget))
                name = label->text();
            else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
                name = group->title();
        }
        EXPECT_FALSE(name.isEmpty()) << widget->objectName().toStdString();
    }
    EXPECT_EQ(form->ly->accessibleName(), QStringLiteral("salida y"));
    EXPECT_EQ(form->Chart1->accessibleName(), QStringLiteral("Error Abs por iteración (4 ejemplos)"));
    // The description is as the chart is at the moment it is read.
    form->AppendError(1.25);
    EXPECT_EQ(ReaderText(form->Chart1, QAccessible::Description), QStringLiteral("1 punto, último valor 1.250"));
    form->AppendError(0.5);
    EXPECT_EQ(ReaderText(form->Chart1, QAccessible::Description), QStringLiteral("2 puntos, último valor 0.500"));
    form->ClearErrors();
    EXPECT_EQ(ReaderText(form->Chart1, QAccessible::Description), QStringLiteral("sin puntos"));
}

TEST_F(InspectionTest, EntrenarTogglesFromTheKeyboard)
{
    // Qt delivers shortcuts to the active window only, so the window is activated before the keys
    // are sent.
    form->activateWindow();
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(form->Timer1->isActive());
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(form->Timer2->isActive());
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer2->isActive());
    // The shortcut must carry the button's checked state along with the timer, or the two would
    // disagree.
    EXPECT_FALSE(form->SpeedButton1->isChecked());
}

}  // namespace
