// What a user meets on a first try of the window's hover texts, menus and
// chart: each says what is so at that moment, and the chart shows what it holds.
#include "context_menu.h"
#include "form_fixture.h"

#include "ui/chart/chart_axes.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_style.h"
#include "ui/inspection/inspection_layer.h"
#include "ui/widgets/network_diagram.h"
#include "ui/widgets/neuron_popup.h"
#include "ui/window/trainer_unit.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QToolTip>

namespace {

using FirstUseTest = FormTest;

// The tooltip a user sees on resting the mouse on `widget`.
QString HoverText(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    QTest::mouseMove(widget, at);
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

// Whether the first entry of a button's context menu, opened as a right click
// opens it, can be picked; the menu is closed again without picking.
bool FirstMenuEntryEnabled(QPushButton* button)
{
    bool enabled = false;
    const auto look = [&enabled](QMenu* menu) {
        enabled = menu->actions().value(0) && menu->actions().value(0)->isEnabled();
        QTest::keyClick(menu, Qt::Key_Escape);
    };
    const bool opened = WithContextMenu([button] { RightClick(button); }, look);
    EXPECT_TRUE(opened) << "no context menu opened";
    return enabled;
}

QImage Render(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&image);
    return image;
}

int RedPixelsIn(const QImage& image, const QRect& area)
{
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            red += image.pixelColor(x, y) == QColor(Qt::red);
    return red;
}

TEST_F(FirstUseTest, NeuronPopupNamesAFunctionOnlyWhenEveryOutputIsClear)
{
    // A fresh network outputs 0.5 everywhere: that is no function yet.
    QTest::mouseMove(form->Shape5, form->Shape5->rect().center());
    NeuronPopup* popup = form->inspection()->neuronPopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->tableLines().last(), QStringLiteral("Función: sin decidir"));

    // Hidden neuron 1 between 0.479 and 0.506 on the four patterns, only (1, 0)
    // above 0.5: rounding would call that "x1 Y NO x2".
    SetWeights(state.net, {0.08, 0, -0.024, 0, 0, 0, -0.06, 0, 0});
    QTest::mouseMove(form.get(), QPoint(700, 460));
    QTest::mouseMove(form->Shape3, form->Shape3->rect().center());
    ASSERT_TRUE(popup->isVisible());
    for (const double output : PatternOutputs(GetWeights(state.net), Neuron::Hidden1))
        ASSERT_TRUE(output > 0.478 && output < 0.506) << output;
    EXPECT_EQ(popup->tableLines().last(), QStringLiteral("Función: sin decidir"));

    // The heat map's legend runs the map's own colours from 0 to 1 across the
    // popup, well beyond the map's width.
    const QImage shot = popup->grab().toImage();
    const QColor zero(33, 102, 172);
    const QColor one(178, 24, 43);
    bool legend = false;
    for (int y = 0; y < shot.height() && !legend; ++y) {
        int left = -1;
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == zero && left < 0)
                left = x;
            if (c == one && left >= 0 && x - left >= 2 * NeuronPopup::kGrid)
                legend = true;
        }
    }
    EXPECT_TRUE(legend) << "no colour bar from 0 to 1 wider than twice the heat map";
    QTest::mouseMove(form.get(), QPoint(700, 460));
}

TEST_F(FirstUseTest, RateTextAfterAnIntervalChangeTellsNoRateOfTheOldInterval)
{
    click(form->Button1);
    form->TrackBar1->setFocus();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);  // 1 ms
    click(form->SpeedButton1);
    QTest::qWait(300);
    const QString fast = form->backpropTrainer()->rateText(form->numberFormat());
    EXPECT_NE(fast.indexOf(QStringLiteral("pedidos 1000.0 ticks/s, logrados")), -1) << fast.toStdString();

    form->TrackBar1->setFocus();
    QTest::keyClick(form->TrackBar1, Qt::Key_End);  // 1000 ms
    const QString changed = form->backpropTrainer()->rateText(form->numberFormat());
    EXPECT_EQ(changed,
              QStringLiteral("Timer de retropropagación cada 1000 ms: pedidos 1.0 ticks/s; midiendo los logrados"));

    // The first tick of the new interval gives its rate, and the next keeps it.
    const QRegularExpression achieved(QStringLiteral("logrados (\\d+\\.\\d) ticks/s"));
    for (int tick = 1; tick <= 2; ++tick) {
        QRegularExpressionMatch match;
        ASSERT_TRUE(waitFor(
            [&] {
                match = achieved.match(form->backpropTrainer()->rateText(form->numberFormat()));
                return match.hasMatch();
            },
            1500 * tick))
            << form->backpropTrainer()->rateText(form->numberFormat()).toStdString();
        EXPECT_GT(match.captured(1).toDouble(), 0.5);
        EXPECT_LE(match.captured(1).toDouble(), 1.1);
    }
    click(form->SpeedButton1);
    EXPECT_NE(form->backpropTrainer()->rateText(form->numberFormat()).indexOf(QStringLiteral("ahora detenido")), -1);
}

TEST_F(FirstUseTest, GeneCountControlsTellWhatTheCountMeans)
{
    slide(form->TrackBar3, 3);
    const QString want = QStringLiteral("Tasa de Mutación: 3 genes por mutante;\n"
                                        "cada uno, elegido al azar entre los 9, recibe un valor nuevo\n"
                                        "(el mismo gen puede salir más de una vez)");
    for (QWidget* widget : std::initializer_list<QWidget*>{form->TrackBar3, form->Label15, form->Label17})
        EXPECT_EQ(HoverText(widget), want) << widget->objectName().toStdString();
    slide(form->TrackBar3, 1);
    EXPECT_EQ(HoverText(form->TrackBar3),
              QStringLiteral("Tasa de Mutación: 1 gen por mutante,\n"
                             "elegido al azar entre los 9, recibe un valor nuevo"));
    // The rest of the genetic panel still tells its timer.
    EXPECT_NE(HoverText(form->Label16).indexOf(QStringLiteral("Algoritmo genético cada 1 ms")), -1);
}

TEST_F(FirstUseTest, StepEntryCanBePickedOnlyWhileItsTrainerIsStopped)
{
    click(form->Button1);
    click(form->Button2);
    slide(form->TrackBar1, 1000);  // backpropagation's first tick is a second away
    const struct {
        QPushButton* toggle;
    } trainers[] = {{form->SpeedButton1}, {form->SpeedButton2}};
    for (const auto& t : trainers) {
        EXPECT_TRUE(FirstMenuEntryEnabled(t.toggle)) << t.toggle->objectName().toStdString();
        click(t.toggle);
        EXPECT_FALSE(FirstMenuEntryEnabled(t.toggle)) << t.toggle->objectName().toStdString() << " running";
        click(t.toggle);
        EXPECT_TRUE(FirstMenuEntryEnabled(t.toggle)) << t.toggle->objectName().toStdString() << " stopped";
    }
    // One trainer running leaves the other's entry as it is.
    click(form->SpeedButton2);
    EXPECT_TRUE(FirstMenuEntryEnabled(form->SpeedButton1));
    click(form->SpeedButton2);
}

TEST_F(FirstUseTest, AChartOfOnePointShowsThePoint)
{
    const QRect plot = form->Chart1->plotArea();
    const auto near = [&plot](double y) {
        const int row = ChartGeometry::rowOf(y, plot, YScale::fixed());
        return QRect(plot.left(), row - 3, 6, 7);
    };
    form->AppendError(1.0);
    QTest::qWait(50);
    EXPECT_GT(RedPixelsIn(form->Chart1->grab().toImage(), near(1.0)), 4);

    // Another lone point after a clear is shown in its place, not the old one.
    form->ClearErrors();
    form->AppendError(2.0);
    QTest::qWait(50);
    const QImage shot = form->Chart1->grab().toImage();
    EXPECT_GT(RedPixelsIn(shot, near(2.0)), 4);
    EXPECT_EQ(RedPixelsIn(shot, near(1.0)), 0);
    // A point beyond the axis is cut at the top edge, as the line is.
    form->ClearErrors();
    form->AppendError(4.0);
    EXPECT_EQ(RedPixelsIn(form->Chart1->grab().toImage(), form->Chart1->rect()), 0);
}

TEST_F(FirstUseTest, TheChartShowsWhenItHasTheKeyboardFocus)
{
    for (int i = 0; i < 50; ++i)
        form->AppendError(2.0 - i / 25.0);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Button1->setFocus();
    const QImage unfocused = Render(form->Chart1);
    form->Chart1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form->Chart1->hasFocus());
    const QImage focused = Render(form->Chart1);
    const QColor highlight = ChartStyle::focusColor(form->Chart1->palette());
    const int w = focused.width(), h = focused.height();
    for (const QPoint edge : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        EXPECT_EQ(focused.pixelColor(edge), highlight) << edge.x() << "," << edge.y();
    form->Button1->setFocus();
    EXPECT_TRUE(Render(form->Chart1) == unfocused) << "the frame leaves with the focus";
}

TEST_F(FirstUseTest, ChartNumbersItsPointsAlikeEverywhere)
{
    for (int i = 0; i < 20'000; ++i)
        form->AppendError(2.95);
    ErrorChart& chart = *form->Chart1;
    const QRect plot = chart.plotArea();
    EXPECT_EQ(chart.pointToolTip(QPoint(plot.right(), plot.center().y())).section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("X = 19 999, Y = 2.950"));
    chart.zoomCentre(10000);  // the narrowest view, 8 points
    ASSERT_EQ(chart.visibleRange().size(), VisibleRange::kMinPoints);
    const std::int64_t first = chart.visibleRange().first();
    ASSERT_LT(first, 10'000);
    EXPECT_EQ(chart.pointToolTip(QPoint(plot.left(), plot.center().y())),
              QStringLiteral("X = %1, Y = 2.950").arg(first));
    // The caption numbers the points from 0 as the readout does; its numbers and the axis' are grouped alike.
    EXPECT_EQ(
        chart.rangeText(),
        QStringLiteral("puntos %1 – %2 de 20 000").arg(NumberFormat::grouped(first), NumberFormat::grouped(first + 7)));
    XLabelTexts axis(chart.font());
    for (const std::int64_t n : {1676, 9999, 20'000, 3'402'000})
        EXPECT_EQ(axis.of(n).text.text(), NumberFormat::grouped(n));
    EXPECT_EQ(NumberFormat::grouped(1676), QStringLiteral("1676"));
    EXPECT_EQ(NumberFormat::grouped(20'000), QStringLiteral("20 000"));

    // The line runs at 2.95, under the caption: the caption stays readable on top of it.
    const QImage shot = Render(&chart);
    const QRect caption =
        QFontMetrics(ChartStyle::rangeTextFont(chart.font()))
            .boundingRect(plot.adjusted(3, 2, -3, -2), Qt::AlignRight | Qt::AlignTop, chart.rangeText());
    EXPECT_EQ(RedPixelsIn(shot, caption), 0);
    EXPECT_GT(RedPixelsIn(shot, QRect(plot.left(), plot.top(), caption.left() - plot.left(), caption.height())), 0)
        << "the line runs beside the caption";
}

TEST_F(FirstUseTest, ValueLabelsThatShowNoValueYetSayNoValue)
{
    for (const auto& [label, name] :
         {std::pair{form->ly, "salida y"}, std::pair{form->lx1, "entrada x1"}, std::pair{form->ls, "objetivo s"}}) {
        EXPECT_EQ(label->text(), QStringLiteral("?"));
        EXPECT_EQ(HoverText(label),
                  QString::fromUtf8(name) + QStringLiteral(": todavía sin valor («Evaluar» lo muestra)"));
    }
    click(form->Button3);
    ASSERT_TRUE(waitFor([&] { return form->ly->text() == QStringLiteral("0.500"); }));
    EXPECT_EQ(HoverText(form->ly), QStringLiteral("salida y = 0.5"));
}

}  // namespace
