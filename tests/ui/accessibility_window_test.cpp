// What screen readers are told, through Qt's accessibility layer: the value
// labels' captions, the neurons' gates, the toggles and the error box's alert.
#include "context_menu.h"
#include "form_fixture.h"

#include "training/lesson_starts.h"
#include "ui/chart/large_chart_window.h"
#include "ui/inspection/inspection_layer.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/network_diagram.h"
#include "ui/widgets/neuron_popup.h"
#include "ui/widgets/number_format.h"

#include <QAccessible>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <vector>

namespace {

using AccessibilityTest = FormTest;

// Hidden neuron 1 weighs both inputs by 20 with bias -10: its sum is -10 when both are 0 and 10 or
// 30 otherwise, so it acts as OR. Hidden 2, with -20, -20 and 30, gives 30, 10 and -10, which is
// NAND. The output's 20, 20 and -30 turn those two into an AND, so the whole net is XOR.
const WeightVector kXor = {20, -20, 20, -20, 20, 20, -10, 30, -30};

// F9 on the window's chart: the large view, up and active; null if it is not.
LargeChartWindow* OpenLargeView(TForm1& form)
{
    // The key goes straight to the chart widget, and the focus is set first so the chart is in the
    // state a user's key press would find it in.
    form.Chart1->setFocus();
    QTest::keyClick(form.Chart1, Qt::Key_F9);
    LargeChartWindow* large = form.largeChart();
    // The large view may be missing, or may not become active before the wait times out. Both end
    // as null, so callers assert the result before using it.
    return large && QTest::qWaitForWindowActive(large) ? large : nullptr;
}

// Stands in for a screen reader: turns Qt's accessibility on, as a client
// connecting does, and keeps every event Qt sends it.
class ScreenReader {
public:
    struct Heard {
        QAccessible::Event type;
        // A QPointer turns null when its object is destroyed, so an old event can't match a newer
        // object that happens to reuse the same address.
        QPointer<QObject> object;
        // Role and value are copied when the event arrives, since the interface answers with its
        // current state and a later question could get a different text.
        QAccessible::Role role;
        QString value;
    };

    ScreenReader()
    {
        // The list is static and outlives each reader, so it is emptied at both ends of a reader's
        // life and counts start from zero here.
        heard().clear();
        // The handler goes in before accessibility is switched on, so events sent by the switch
        // itself are recorded too. The earlier handler is kept for the destructor to put back.
        m_previous = QAccessible::installUpdateHandler(&ScreenReader::record);
        platform()->setActive(true);
    }
    ~ScreenReader()
    {
        // Undone in reverse order: accessibility goes off while the recorder is still installed,
        // then the old handler returns, and the list is emptied last.
        platform()->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        heard().clear();
    }
    // A copy would run the destructor a second time, switching accessibility off and restoring the
    // handler while the first reader was still listening.
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Qt takes a plain function pointer as its handler, with no room for an instance, so the
    // events live in a static list that record() can reach.
    static std::vector<Heard>& heard()
    {
        static std::vector<Heard> events;
        return events;
    }
    // Counts from the reader's construction onwards, not since the last call. Tests that need the
    // effect of one step take a count before it and compare.
    static std::int64_t count(QAccessible::Event type, const QObject* object)
    {
        return std::count_if(heard().begin(), heard().end(),
                             [&](const Heard& h) { return h.type == type && h.object == object; });
    }

private:
    // Switching accessibility on and off is done through the platform plugin, which only Qt's
    // private headers expose.
    static QPlatformAccessibility* platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }
    static void record(QAccessibleEvent* event)
    {
        // The event is valid only during this call, so everything needed later is copied out of
        // it. An object without an interface is still recorded, with NoRole and an empty value.
        QAccessibleInterface* iface = event->accessibleInterface();
        heard().push_back({event->type(), event->object(), iface ? iface->role() : QAccessible::NoRole,
                           iface ? iface->text(QAccessible::Value) : QString()});
    }

    QAccessible::UpdateHandler m_previous = nullptr;
};

// The interface belongs to Qt's cache, so callers keep it as a plain pointer and don't delete it.
QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Builds the expected name from the popup's own table lines, so a test checks that the reader
// hears what the popup shows. The result reads "neurona oculta 1. Salida en cada ejemplo: ...;
// ...", with a point as the decimal separator whatever the system's locale is.
QString Named(const char* name, const WeightVector& weights, Neuron neuron)
{
    return QString::fromUtf8(name) + QStringLiteral(". Salida en cada ejemplo: ")
        + NeuronPopup::tableLines(PatternOutputs(weights, neuron), NumberFormat(QStringLiteral(".")))
              .join(QStringLiteral("; "));
}

TEST_F(AccessibilityTest, ValueLabelsAreHeardWithTheirNameAndCaption)
{
    // Before any weights are made, the label's caption is still its component name, so the name
    // heard is "w11" followed by "lw11".
    EXPECT_EQ(Accessible(form->lw11)->text(QAccessible::Name), QStringLiteral("w11 lw11"));
    click(form->Button1);
    const QList<ValueLabel*> labels = form->findChildren<ValueLabel*>();
    // The exact number is asserted so the loop can't pass by finding no labels, and a label added
    // to the form has to be counted here.
    ASSERT_EQ(labels.size(), 13);
    for (ValueLabel* label : labels) {
        QAccessibleInterface* iface = Accessible(label);
        EXPECT_EQ(iface->role(), QAccessible::StaticText) << label->objectName().toStdString();
        EXPECT_EQ(iface->text(QAccessible::Name), label->accessibleName() + ' ' + label->caption());
        EXPECT_EQ(iface->text(QAccessible::Description), QString()) << label->objectName().toStdString();
        EXPECT_TRUE(iface->state().focusable);
    }
    // Button1 leaves the output label at 0.000, so the zero is heard with its three decimals, as
    // it is displayed.
    EXPECT_EQ(Accessible(form->ly)->text(QAccessible::Name), QStringLiteral("salida y 0.000"));
}

TEST_F(AccessibilityTest, OnlyTheFocusedLabelAnnouncesItsCaptionAtMostOnceASecond)
{
    // A widget reports hasFocus() only in the active window, so the window must be active before
    // the label can be focused.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    slide(form->TrackBar1, 1);
    click(form->Button1);
    // Created after the press of Button1, so the caption changes of that press are not counted.
    ScreenReader reader;
    QAccessibleInterface* output = Accessible(form->ly);
    // The focus is set through the accessibility action, which proves that a reader can move to
    // the label by itself.
    output->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    ASSERT_TRUE(form->ly->hasFocus());
    EXPECT_TRUE(output->state().focused);

    QElapsedTimer clock;
    clock.start();
    click(form->SpeedButton1);
    QTest::qWait(2500);
    click(form->SpeedButton1);
    // Rounded up to the number of seconds begun: after 2600 ms this is 2600 / 1000 + 1 = 3, room
    // for one announcement at the start and one after each full second.
    const std::int64_t seconds = clock.elapsed() / 1000 + 1;

    // The output changes at nearly every 1 ms tick; it is told once a second at most.
    const std::int64_t announced = ScreenReader::count(QAccessible::NameChanged, form->ly);
    // Without this lower bound, a label that stayed silent would satisfy the limit below.
    EXPECT_GT(announced, 0);
    EXPECT_LE(announced, seconds);
    for (const ValueLabel* label : form->findChildren<ValueLabel*>())
        EXPECT_EQ(ScreenReader::count(QAccessible::NameChanged, label), label == form->ly ? announced : 0)
            << label->objectName().toStdString();
    // Asking gives the newest caption, even if the last announcement came before it.
    EXPECT_EQ(output->text(QAccessible::Name), QStringLiteral("salida y ") + form->ly->caption());
}

TEST_F(AccessibilityTest, NeuronsAreHeardWithTheirOutputsAndGateWhenAsked)
{
    SetWeights(state.net, kXor);
    ScreenReader reader;
    const struct {
        Shape* shape;
        const char* name;
        Neuron neuron;
        const char* gate;
    } cases[] = {
        {form->Shape3, "neurona oculta 1", Neuron::Hidden1, "OR"},
        {form->Shape4, "neurona oculta 2", Neuron::Hidden2, "NAND"},
        {form->Shape5, "neurona de salida", Neuron::Output, "XOR"},
    };
    // The long text exists only in the answer to a reader's question. The widget's own
    // accessibleName keeps the short name, which the last check of the loop pins down.
    for (const auto& c : cases) {
        EXPECT_EQ(ReaderText(c.shape, QAccessible::Name), Named(c.name, kXor, c.neuron));
        EXPECT_TRUE(ReaderText(c.shape, QAccessible::Name).endsWith(QStringLiteral("Función: ") + c.gate));
        EXPECT_EQ(c.shape->accessibleName(), QString::fromUtf8(c.name));
    }

    // They follow the weights: a reader that asks hears the newest outputs,
    // however fast the generations come, and is sent nothing meanwhile.
    slide(form->TrackBar1, 1);
    click(form->Button2);
    // The expected outputs are computed from the net's current weights, because those that Button2
    // leaves are not known in advance.
    EXPECT_EQ(ReaderText(form->Shape5, QAccessible::Name),
              Named("neurona de salida", GetWeights(state.net), Neuron::Output));
    click(form->SpeedButton2);
    // The trainer runs during the wait. No events are processed between asking for the name and
    // reading the weights, so both belong to the same generation.
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(300);
        EXPECT_EQ(ReaderText(form->Shape5, QAccessible::Name),
                  Named("neurona de salida", GetWeights(state.net), Neuron::Output));
    }
    click(form->SpeedButton2);
    // Shows that training really added points, so the zero counts below mean silence during
    // changes and not an idle net.
    EXPECT_GT(form->Chart1->series().size(), 5);
    for (const auto& c : cases)
        EXPECT_EQ(ScreenReader::count(QAccessible::NameChanged, c.shape), 0) << c.name;
}

TEST_F(AccessibilityTest, TheChartIsDescribedAsItIsWhenAskedAndSendsNothingWhilePointsPourIn)
{
    ScreenReader reader;
    slide(form->TrackBar1, 1);
    click(form->Button1);
    click(form->SpeedButton1);
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(300);
        const ErrorSeries& points = form->Chart1->series();
        // Must hold before the last value is read: an empty series would be asked for index -1.
        ASSERT_GT(points.size(), 0);
        // Size and last value are read with no event loop in between, so the series can't grow
        // while the text is compared. Only the beginning is checked, since more may follow the
        // last value.
        EXPECT_TRUE(ReaderText(form->Chart1, QAccessible::Description)
                        .startsWith(QStringLiteral("%1 puntos, último valor %2")
                                        .arg(points.size())
                                        .arg(form->Chart1->numberFormat().value(points.at(points.size() - 1)))))
            << ReaderText(form->Chart1, QAccessible::Description).toStdString();
    }
    click(form->SpeedButton1);
    EXPECT_EQ(ScreenReader::count(QAccessible::DescriptionChanged, form->Chart1), 0);
    EXPECT_EQ(ScreenReader::count(QAccessible::NameChanged, form->Chart1), 0);
}

TEST_F(AccessibilityTest, EntrenarIsAToggleButtonWithItsShortcut)
{
    click(form->Button2);
    const struct {
        QPushButton* button;
        const char* shortcut;
        TickTimer* timer;
    } cases[] = {
        {form->SpeedButton1, "Ctrl+E", form->Timer1},
        {form->SpeedButton2, "Ctrl+G", form->Timer2},
    };
    // The action names come from Qt, so the checks hold in whatever form Qt spells them.
    const QString toggle = QAccessibleActionInterface::toggleAction();
    for (const auto& c : cases) {
        QAccessibleInterface* iface = Accessible(c.button);
        EXPECT_EQ(iface->role(), QAccessible::CheckBox);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Entrenar"));
        EXPECT_EQ(iface->text(QAccessible::Accelerator), QString::fromLatin1(c.shortcut));
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_FALSE(iface->state().pressed);
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_TRUE(actions);
        // The whole list is compared, in order: toggling comes first, and there is no separate
        // press action that would offer the same thing twice.
        EXPECT_EQ(actions->actionNames(), (QStringList{toggle, QAccessibleActionInterface::setFocusAction()}));
        EXPECT_EQ(actions->keyBindingsForAction(toggle), QStringList{QString::fromLatin1(c.shortcut)});

        // The action is a click: the handler runs, as for the mouse.
        actions->doAction(toggle);
        EXPECT_TRUE(c.timer->isActive()) << c.shortcut;
        // The click is already over here, so this state means that the toggle is on, not that a
        // mouse button is held down on it.
        EXPECT_TRUE(iface->state().pressed);
        EXPECT_TRUE(iface->state().checked);
        // Each trainer is stopped again before the next case, so the second toggle is tried with
        // the first one off.
        actions->doAction(toggle);
        EXPECT_FALSE(c.timer->isActive()) << c.shortcut;
        EXPECT_FALSE(iface->state().pressed);
    }
}

TEST_F(AccessibilityTest, ControlsDescribeWhatTheirPositionStandsFor)
{
    const struct {
        QSlider* slider;
        int position;
        const char* before;
        // Texts before and after the move. The rate bar counts in thousandths, so position 1012
        // reads "tasa 1.012", and the generations bar changes from the singular "1 gen" to the
        // plural "3 genes".
        const char* after;
    } bars[] = {
        {form->TrackBar1, 150, "200 ms", "150 ms"},
        {form->TrackBar2, 1012, "tasa 1.000", "tasa 1.012"},
        {form->TrackBar3, 3, "1 gen", "3 genes"},
        {form->TrackBar4, 7, "amplitud 20", "amplitud 7"},
    };
    for (const auto& bar : bars) {
        // Checked before the bar is moved, so it also fixes the position the form starts with.
        EXPECT_EQ(bar.slider->accessibleDescription(), QString::fromUtf8(bar.before));
        slide(bar.slider, bar.position);
        EXPECT_EQ(bar.slider->accessibleDescription(), QString::fromUtf8(bar.after));
    }
    // Index 1 is the second of the four buttons, and the reader counts from one.
    EXPECT_EQ(form->RadioGroup1Buttons[1]->accessibleDescription(), QStringLiteral("2 de 4"));
    EXPECT_EQ(Accessible(form.get())->role(), QAccessible::Window);
    EXPECT_EQ(Accessible(form.get())->text(QAccessible::Name), QStringLiteral("Perceptrón Multicapa"));
}

TEST_F(AccessibilityTest, AShortcutGivesItsToggleTheFocusWhileAScreenReaderListens)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    click(form->Button1);
    form->Chart1->setFocus();
    // No reader has been created yet, so this is the case without a listener: the trainer starts
    // and the focus stays where it was.
    QTest::keyClick(form->Chart1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_TRUE(form->Chart1->hasFocus());  // nobody to tell: the chart keeps its keys
    // A second press stops the genetic trainer, so the part with a reader starts with nothing
    // running.
    QTest::keyClick(form->Chart1, Qt::Key_G, Qt::ControlModifier);

    ScreenReader reader;
    QTest::keyClick(form->Chart1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(form->Timer1->isActive());
    ASSERT_TRUE(form->SpeedButton1->hasFocus());
    // Already focused, the toggle's new state reaches the reader as a change of state.
    QTest::keyClick(form->SpeedButton1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(form->Timer1->isActive());
    // One event for switching on and one for switching off. A third would make the reader say the
    // same change twice.
    EXPECT_EQ(ScreenReader::count(QAccessible::StateChanged, form->SpeedButton1), 2);
    EXPECT_FALSE(Accessible(form->SpeedButton1)->state().checked);
}

TEST_F(AccessibilityTest, ChartDescriptionNamesThePointsOnScreenWhileZoomed)
{
    // Points are added directly, without a trainer, so their number stays fixed while the chart is
    // zoomed. The last index, 999, is odd and gives 0.25, read as "0.250".
    for (int i = 0; i < 1000; ++i)
        form->AppendError(i % 2 ? 0.25 : 0.5);
    const QString all = QStringLiteral("1000 puntos, último valor 0.250");
    EXPECT_EQ(ReaderText(form->Chart1, QAccessible::Description), all);
    form->Chart1->setFocus();
    QTest::keyClick(form->Chart1, Qt::Key_Plus);
    // An empty range text means the full view. Without this check the key could do nothing and the
    // comparison below would be made on a chart that isn't zoomed.
    ASSERT_FALSE(form->Chart1->rangeText().isEmpty());
    EXPECT_EQ(ReaderText(form->Chart1, QAccessible::Description),
              all + QStringLiteral("; a la vista: ") + form->Chart1->rangeText());
    QTest::keyClick(form->Chart1, Qt::Key_Home);
    EXPECT_EQ(ReaderText(form->Chart1, QAccessible::Description), all);
}

TEST_F(AccessibilityTest, TheErrorBoxIsAnnouncedAsAnAlert)
{
    ScreenReader reader;
    // With a bias this low the sigmoid needs exp(50000), while a double overflows a little above
    // exp(709), so the forward pass fails and the error box opens.
    state.net.u0 = -50000;
    click(form->Button3);
    // The box may appear after the click has returned, so the test waits for it before searching
    // the events.
    ASSERT_TRUE(waitFor([&] { return form->errorBox()->isVisible(); }));
    const auto& heard = ScreenReader::heard();
    // Searched by type and object, since other events are recorded around the alert.
    const auto alert = std::find_if(heard.begin(), heard.end(), [&](const ScreenReader::Heard& h) {
        return h.type == QAccessible::Alert && h.object == form->errorBox();
    });
    ASSERT_NE(alert, heard.end());
    EXPECT_EQ(alert->role, QAccessible::AlertMessage);
    EXPECT_EQ(alert->value, QStringLiteral("Floating point overflow."));
    // Closes the box so it is not left open when the test ends.
    form->errorBox()->accept();
}

TEST_F(AccessibilityTest, EachActionIsToldOnceAndATrackBarOnlyWhenFocused)
{
    ScreenReader reader;
    const Announcer* announcer = form->inspection()->announcer();
    // The announcer sends one ObjectShow for each message, so their number is the number of
    // messages spoken.
    const auto told = [&] { return ScreenReader::count(QAccessible::ObjectShow, announcer); };
    click(form->Button3);
    EXPECT_EQ(told(), 1);
    // With all weights still at zero the sigmoid receives 0 and gives 0.5, hence "0.500".
    EXPECT_EQ(announcer->text(), QStringLiteral("Ej 1: salida 0.500, objetivo 0"));
    click(form->Button1);
    EXPECT_EQ(told(), 2);
    EXPECT_TRUE(announcer->text().startsWith(QStringLiteral("Pesos nuevos: w11 "))) << announcer->text().toStdString();
    // Qt's query takes a non-const object, so the const has to be cast away. The announcer is only
    // asked for its role.
    EXPECT_EQ(Accessible(const_cast<Announcer*>(announcer))->role(), QAccessible::Notification);

    // Moved from outside, a track bar tells nothing; focused, a burst of
    // steps is told once, in its unit.
    form->TrackBar2->setValue(1500);
    form->TrackBar2->setFocus();
    ASSERT_TRUE(waitFor([&] { return form->TrackBar2->hasFocus(); }));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(form->TrackBar2, Qt::Key_Right);
    ASSERT_TRUE(waitFor([&] { return told() == 3; }));
    // From 1500, five steps of 1 make 1505, told as 1.505. A message for each step, or one for the
    // setValue before, would have brought the count to 3 with another text.
    EXPECT_EQ(announcer->text(), QStringLiteral("tasa 1.505"));
    // Leaves time for a late second message, which the count just after would reveal.
    QTest::qWait(300);
    EXPECT_EQ(told(), 3);
}

TEST_F(AccessibilityTest, ALessonStartIsToldAsAPressOfItsButtonIs)
{
    ScreenReader reader;
    const Announcer* announcer = form->inspection()->announcer();
    for (const LessonStart& start : kLessonStarts) {
        // The recorded events add up over the loop, so each start is measured against the count
        // just before it.
        const std::int64_t before = ScreenReader::count(QAccessible::ObjectShow, announcer);
        form->StartLesson(start);
        EXPECT_EQ(ScreenReader::count(QAccessible::ObjectShow, announcer), before + 1) << start.name;
        // A genetic start makes a population and the others make weights, so the opening words
        // depend on the trainer.
        const QString told = start.trainer == LessonStart::Trainer::Genetic ? QStringLiteral("Población nueva de 30 ")
                                                                            : QStringLiteral("Pesos nuevos: w11 ");
        EXPECT_TRUE(announcer->text().startsWith(told)) << start.name << ": " << announcer->text().toStdString();
    }
}

TEST_F(AccessibilityTest, TheLargeViewsMenuIsToldInItsOwnWindow)
{
    ScreenReader reader;
    LargeChartWindow* large = OpenLargeView(*form);
    ASSERT_TRUE(large);
    // The large view has an announcer of its own, found among its children. The form's announcer
    // is a different object and must stay silent here.
    const auto* announcer = large->findChild<Announcer*>();
    ASSERT_TRUE(announcer);
    const int before = form->inspection()->announcer()->count();
    // The checks run in the second callback, while the menu is open, and Escape closes it there.
    const bool opened = WithContextMenu([&] { RightClick(large->chart()); },
                                        [&](QMenu* menu) {
                                            EXPECT_TRUE(announcer->text().startsWith(QStringLiteral("Menú: ")))
                                                << announcer->text().toStdString();
                                            QTest::keyClick(menu, Qt::Key_Escape);
                                        });
    // If no menu had opened, the checks in the callback would not have run and the test would pass
    // without testing anything.
    EXPECT_TRUE(opened);
    EXPECT_EQ(form->inspection()->announcer()->count(), before);
}

TEST_F(AccessibilityTest, TheLargeViewAnswersTheChartsKeysInItsOwnWindowWithItsOwnZoom)
{
    ScreenReader reader;
    click(form->SpeedButton2);
    // Enough points are gathered for a zoom to leave some of them out of view. The trainer is then
    // stopped, so the end of the view can't move during the checks.
    ASSERT_TRUE(waitFor([&] { return form->Chart1->series().size() >= 40; }));
    click(form->SpeedButton2);
    LargeChartWindow* large = OpenLargeView(*form);
    ASSERT_TRUE(large);
    const auto* announcer = large->findChild<Announcer*>();
    ASSERT_TRUE(announcer);
    const int before = form->inspection()->announcer()->count();
    large->chart()->setFocus();
    // Zoomed in the large view alone: the end of its view is told, not the
    // window's chart's, which shows every point.
    QTest::keyClick(large->chart(), Qt::Key_Plus);
    // One chart is zoomed and the other is not, so the two would give different ends and a message
    // taken from the wrong chart would be noticed.
    ASSERT_FALSE(large->chart()->visibleRange().isFull());
    ASSERT_TRUE(form->Chart1->visibleRange().isFull());
    QTest::keyClick(large->chart(), Qt::Key_Space);
    const std::int64_t end = large->chart()->visibleRange().last();
    EXPECT_TRUE(announcer->text().startsWith(QStringLiteral("Detenido: ")));
    EXPECT_TRUE(
        announcer->text().contains(QStringLiteral("; al final de la vista, X = %1, ").arg(NumberFormat::grouped(end))))
        << announcer->text().toStdString();
    QTest::keyClick(large->chart(), Qt::Key_1);
    EXPECT_TRUE(announcer->text().startsWith(QStringLiteral("w11 = "))) << announcer->text().toStdString();
    EXPECT_EQ(form->inspection()->announcer()->count(), before);

    // Closed, the large view leaves the window's chart answering as before.
    large->close();
    // The form's pointer to the large view may be cleared only after close() has returned, so the
    // test waits for it.
    ASSERT_TRUE(waitFor([&] { return !form->largeChart(); }));
    form->Chart1->setFocus();
    QTest::keyClick(form->Chart1, Qt::Key_Space);
    // The ten characters are exactly "Detenido: ", colon and space included.
    EXPECT_EQ(form->inspection()->announcer()->text().left(10), QStringLiteral("Detenido: "));
}

TEST_F(AccessibilityTest, AMenuEntryTheArrowsReachIsToldAsASubmenuOrWithItsTick)
{
    ScreenReader reader;
    const Announcer* announcer = form->inspection()->announcer();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Kept outside the callback because a failed ASSERT there leaves only the callback. The size
    // check at the end then shows that the walk was cut short.
    std::vector<std::pair<QString, QString>> reached;  // entry, what was told last
    const bool opened = WithContextMenu(
        [&] { RightClick(form->Chart1); },
        [&](QMenu* menu) {
            EXPECT_TRUE(announcer->text().startsWith(QStringLiteral("Menú: "))) << announcer->text().toStdString();
            // No entry is active at first, so activeAction() is tested for null. The limit of 20
            // keys ends the loop if the entry is not in the menu.
            for (int i = 0;
                 i < 20 && (!menu->activeAction() || menu->activeAction()->text() != QStringLiteral("Umbral")); ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            EXPECT_EQ(announcer->text(), QStringLiteral("Umbral, submenú"));
            QTest::keyClick(menu, Qt::Key_Right);
            QMenu* submenu = menu->activeAction()->menu();
            // The submenu needs to be visible and have an active entry before its keys and texts
            // mean anything.
            ASSERT_TRUE(QTest::qWaitFor([&] { return submenu->isVisible() && submenu->activeAction(); }));
            for (qsizetype i = 0; i < submenu->actions().size(); ++i) {
                reached.emplace_back(submenu->activeAction()->text(), announcer->text());
                // The expected text is built from the entry's current tick, so the test holds
                // whichever entry is ticked at the start.
                EXPECT_EQ(reached.back().second,
                          submenu->activeAction()->text()
                              + (submenu->activeAction()->isChecked() ? QStringLiteral(", marcada")
                                                                      : QStringLiteral(", no marcada")));
                QTest::keyClick(submenu, Qt::Key_Down);
            }
            // The submenu is closed first and then the menu that opened it.
            QTest::keyClick(submenu, Qt::Key_Escape);
            QTest::keyClick(menu, Qt::Key_Escape);
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(reached.size(), 4U);
}

TEST_F(AccessibilityTest, ARunningTrainerIsToldEveryFewSecondsUnasked)
{
    ScreenReader reader;
    const Announcer* announcer = form->inspection()->announcer();
    const auto told = [&] { return ScreenReader::count(QAccessible::ObjectShow, announcer); };
    // Started before the click, so the measured time can't be shorter than the trainer's run.
    QElapsedTimer running;
    running.start();
    click(form->SpeedButton2);
    // The click itself tells nothing: the first message comes after about one interval, and
    // waiting for two leaves room for a slow machine.
    ASSERT_TRUE(waitFor([&] { return told() == 1; }, 2 * InspectionLayer::kProgressMs));
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(running.elapsed(), InspectionLayer::kProgressMs * 9 / 10);
    EXPECT_TRUE(announcer->text().startsWith(QStringLiteral("Algoritmo genético: ")))
        << announcer->text().toStdString();
    EXPECT_TRUE(announcer->text().contains(QStringLiteral(" puntos, último error ")));
    click(form->SpeedButton2);
}

TEST_F(AccessibilityTest, AControlEnteredFromAnotherPanelIsHeardWithItsHeading)
{
    ScreenReader reader;
    // Focus is given as the Tab key would give it, and the wait lets the change take effect before
    // the descriptions are read.
    const auto focus = [&](QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        return waitFor([&] { return widget->hasFocus(); });
    };
    // Starts in a different panel, so that the move to TrackBar3 crosses into the genetic one.
    ASSERT_TRUE(focus(form->RadioGroup1Buttons[3]));
    ASSERT_TRUE(focus(form->TrackBar3));
    EXPECT_EQ(form->TrackBar3->accessibleDescription(), QStringLiteral("Entrenamiento por ALGORITMO GENETICO; 1 gen"));
    ASSERT_TRUE(focus(form->Button4));
    // The heading goes away when the focus leaves, so it is not heard again on a later move within
    // the panel.
    EXPECT_EQ(form->TrackBar3->accessibleDescription(), QStringLiteral("1 gen"));
    // The button has no description of its own, so the heading stands alone, without the "; " that
    // joins it to a track bar's text.
    EXPECT_EQ(form->Button4->accessibleDescription(), QStringLiteral("Entrenamiento por BACKPROPAGATION"));
    ASSERT_TRUE(focus(form->TrackBar4));  // the same panel: as it is
    EXPECT_EQ(form->TrackBar4->accessibleDescription(), QStringLiteral("amplitud 20"));
    EXPECT_TRUE(form->Button4->accessibleDescription().isEmpty());

    // The digits on the chart tell a weight as its label's hover text does.
    ASSERT_TRUE(focus(form->Chart1));
    // Digits follow the order of the nine weights: 1 tells w11 and 9 tells u0, the last one.
    QTest::keyClick(form->Chart1, Qt::Key_9);
    EXPECT_EQ(form->inspection()->announcer()->text(),
              QStringLiteral("u0 = 0; Ninguna acción lo ha cambiado todavía."));
}

}  // namespace
