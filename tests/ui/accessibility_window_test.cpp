// What screen readers are told, through Qt's accessibility layer: the value
// labels' captions, the neurons' gates, the toggles and the error box's alert.
#include "form_fixture.h"

#include "ui/network_diagram.h"
#include "ui/neuron_popup.h"

#include <QAccessible>
#include <QPointer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <vector>

namespace {

using AccessibilityTest = FormTest;

const WeightVector kXor = {20, -20, 20, -20, 20, 20, -10, 30, -30};

// Stands in for a screen reader: turns Qt's accessibility on, as a client
// connecting does, and keeps every event Qt sends it.
class ScreenReader {
public:
    struct Heard {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::Role role;
        QString value;
    };

    ScreenReader()
    {
        heard().clear();
        m_previous = QAccessible::installUpdateHandler(&ScreenReader::record);
        platform()->setActive(true);
    }
    ~ScreenReader()
    {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        heard().clear();
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    static std::vector<Heard>& heard()
    {
        static std::vector<Heard> events;
        return events;
    }
    static std::int64_t count(QAccessible::Event type, const QObject* object)
    {
        return std::count_if(heard().begin(), heard().end(),
                             [&](const Heard& h) { return h.type == type && h.object == object; });
    }

private:
    static QPlatformAccessibility* platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* iface = event->accessibleInterface();
        heard().push_back({event->type(), event->object(), iface ? iface->role() : QAccessible::NoRole,
                           iface ? iface->text(QAccessible::Value) : QString()});
    }

    QAccessible::UpdateHandler m_previous = nullptr;
};

QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString Described(const WeightVector& weights, Neuron neuron)
{
    return QStringLiteral("Salida en cada ejemplo: ")
        + NeuronPopup::tableLines(PatternOutputs(weights, neuron), QStringLiteral(".")).join(QStringLiteral("; "));
}

TEST_F(AccessibilityTest, ValueLabelsKeepTheirNameAndDescribeTheirCaption)
{
    EXPECT_EQ(Accessible(form->lw11)->text(QAccessible::Description), QStringLiteral("lw11"));
    click(form->Button1);
    const QList<ValueLabel*> labels = form->findChildren<ValueLabel*>();
    ASSERT_EQ(labels.size(), 13);
    for (ValueLabel* label : labels) {
        QAccessibleInterface* iface = Accessible(label);
        EXPECT_EQ(iface->role(), QAccessible::StaticText) << label->objectName().toStdString();
        EXPECT_EQ(iface->text(QAccessible::Name), label->accessibleName());
        EXPECT_EQ(iface->text(QAccessible::Description), label->caption()) << label->objectName().toStdString();
        EXPECT_TRUE(iface->state().focusable);
    }
    EXPECT_EQ(Accessible(form->lw11)->text(QAccessible::Name), QStringLiteral("w11"));
    EXPECT_EQ(Accessible(form->ly)->text(QAccessible::Description), QStringLiteral("0.000"));
}

TEST_F(AccessibilityTest, OnlyTheFocusedLabelAnnouncesItsCaptionAtMostOnceAFrame)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    slide(form->TrackBar1, 1);
    click(form->Button1);
    ScreenReader reader;
    QAccessibleInterface* output = Accessible(form->ly);
    output->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    ASSERT_TRUE(form->ly->hasFocus());
    EXPECT_TRUE(output->state().focused);

    QElapsedTimer clock;
    clock.start();
    click(form->SpeedButton1);
    QTest::qWait(400);
    click(form->SpeedButton1);
    const std::int64_t frames = clock.elapsed() / 16 + 1;

    // The output changes at nearly every 1 ms tick; it is told once a frame at most.
    const std::int64_t announced = ScreenReader::count(QAccessible::DescriptionChanged, form->ly);
    EXPECT_GT(announced, 0);
    EXPECT_LE(announced, frames);
    for (const ValueLabel* label : form->findChildren<ValueLabel*>())
        EXPECT_EQ(ScreenReader::count(QAccessible::DescriptionChanged, label), label == form->ly ? announced : 0)
            << label->objectName().toStdString();
    EXPECT_EQ(output->text(QAccessible::Description), form->ly->caption());
}

TEST_F(AccessibilityTest, NeuronsDescribeTheirOutputsAndGateWhileAScreenReaderListens)
{
    SetWeights(state.net, kXor);
    {
        ScreenReader reader;
        const struct {
            Shape* shape;
            Neuron neuron;
            const char* gate;
        } cases[] = {
            {form->Shape3, Neuron::Hidden1, "OR"},
            {form->Shape4, Neuron::Hidden2, "NAND"},
            {form->Shape5, Neuron::Output, "XOR"},
        };
        ASSERT_TRUE(waitFor([&] { return !form->Shape5->accessibleDescription().isEmpty(); }));
        for (const auto& c : cases) {
            EXPECT_EQ(c.shape->accessibleDescription(), Described(kXor, c.neuron));
            EXPECT_TRUE(c.shape->accessibleDescription().endsWith(QStringLiteral("Función: ") + c.gate));
        }

        // They follow the weights, at most once a frame however fast the generations come.
        click(form->Button2);
        const std::int64_t before = ScreenReader::count(QAccessible::DescriptionChanged, form->Shape5);
        QElapsedTimer clock;
        clock.start();
        click(form->SpeedButton2);
        QTest::qWait(300);
        click(form->SpeedButton2);
        const std::int64_t frames = clock.elapsed() / 16 + 2;
        EXPECT_LE(ScreenReader::count(QAccessible::DescriptionChanged, form->Shape5) - before, frames);
        ASSERT_TRUE(waitFor(
            [&] { return form->Shape5->accessibleDescription() == Described(GetWeights(state.net), Neuron::Output); }));
    }

    // Nobody listens: nothing is worked out.
    const QString unheard = form->Shape5->accessibleDescription();
    click(form->Button1);
    QTest::qWait(50);
    EXPECT_EQ(form->Shape5->accessibleDescription().toStdString(), unheard.toStdString());
}

TEST_F(AccessibilityTest, EntrenarIsAToggleButtonWithItsShortcut)
{
    click(form->Button2);
    const struct {
        QPushButton* button;
        const char* shortcut;
        QTimer* timer;
    } cases[] = {
        {form->SpeedButton1, "Ctrl+E", form->Timer1},
        {form->SpeedButton2, "Ctrl+G", form->Timer2},
    };
    const QString toggle = QAccessibleActionInterface::toggleAction();
    for (const auto& c : cases) {
        QAccessibleInterface* iface = Accessible(c.button);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Entrenar"));
        EXPECT_EQ(iface->text(QAccessible::Accelerator), QString::fromLatin1(c.shortcut));
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_FALSE(iface->state().pressed);
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_TRUE(actions);
        EXPECT_EQ(actions->actionNames(), QStringList{toggle});
        EXPECT_EQ(actions->keyBindingsForAction(toggle), QStringList{QString::fromLatin1(c.shortcut)});

        // The action is a click: the handler runs, as for the mouse.
        actions->doAction(toggle);
        EXPECT_TRUE(c.timer->isActive()) << c.shortcut;
        EXPECT_TRUE(iface->state().pressed);
        EXPECT_TRUE(iface->state().checked);
        actions->doAction(toggle);
        EXPECT_FALSE(c.timer->isActive()) << c.shortcut;
        EXPECT_FALSE(iface->state().pressed);
    }
}

TEST_F(AccessibilityTest, ChartDescriptionNamesThePointsOnScreenWhileZoomed)
{
    for (int i = 0; i < 1000; ++i)
        form->AppendError(i % 2 ? 0.25 : 0.5);
    const QString all = QStringLiteral("1000 puntos, último valor 0.250");
    ASSERT_TRUE(waitFor([&] { return form->Chart1->accessibleDescription() == all; }));
    form->Chart1->setFocus();
    QTest::keyClick(form->Chart1, Qt::Key_Plus);
    ASSERT_FALSE(form->Chart1->rangeText().isEmpty());
    EXPECT_EQ(form->Chart1->accessibleDescription(),
              all + QStringLiteral("; a la vista: ") + form->Chart1->rangeText());
    QTest::keyClick(form->Chart1, Qt::Key_Home);
    EXPECT_EQ(form->Chart1->accessibleDescription(), all);
}

TEST_F(AccessibilityTest, TheErrorBoxIsAnnouncedAsAnAlert)
{
    ScreenReader reader;
    state.net.u0 = -50000;
    click(form->Button3);
    ASSERT_TRUE(waitFor([&] { return form->errorBox()->isVisible(); }));
    const auto& heard = ScreenReader::heard();
    const auto alert = std::find_if(heard.begin(), heard.end(), [&](const ScreenReader::Heard& h) {
        return h.type == QAccessible::Alert && h.object == form->errorBox();
    });
    ASSERT_NE(alert, heard.end());
    EXPECT_EQ(alert->role, QAccessible::AlertMessage);
    EXPECT_EQ(alert->value, QStringLiteral("Floating point overflow."));
    form->errorBox()->accept();
}

}  // namespace
