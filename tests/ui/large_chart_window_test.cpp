// "Ampliar gráfica": the chart large in a window of its own, driven as a user
// drives it, a second view of the main chart's model.
#include "context_menu.h"
#include "form_fixture.h"

#include "ui/chart/chart_events.h"
#include "ui/chart/large_chart_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <functional>

namespace {

class LargeChartTest : public FormTest {
protected:
    LargeChartWindow* large() const { return form->largeChart(); }
    ErrorChart* largeChart() const { return large() ? large()->chart() : nullptr; }

    // Right-clicks the plot of `chart` through its window, as the platform
    // delivers a click, and clicks `text`, or `text` in the submenu `submenu`.
    static void choose(ErrorChart* chart, const QString& text, const QString& submenu = {})
    {
        bool chosen = false;
        const QPoint at = chart->mapTo(chart->window(), chart->plotArea().center());
        const auto rightClick = [&] { QTest::mouseClick(chart->window()->windowHandle(), Qt::RightButton, {}, at); };
        const auto use = [&](QMenu* menu) {
            chosen = ClickMenuEntry(menu, text, submenu);
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        };
        EXPECT_TRUE(WithContextMenu(rightClick, use)) << "no context menu opened";
        EXPECT_TRUE(chosen) << "no enabled entry " << text.toStdString();
    }

    // Opens the large view from the main chart's menu and waits until it is up.
    void openFromMenu()
    {
        choose(form->Chart1, QStringLiteral("Ampliar gráfica"));
        ASSERT_TRUE(large());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(large()));
    }

    // Backpropagation at 1 ms from a fresh start, running.
    void startBackprop()
    {
        slide(form->TrackBar1, 1);
        click(form->Button1);
        click(form->SpeedButton1);
    }

    std::int64_t points() const { return form->Chart1->series().size(); }

    // The line height of the axis numbers and of the legend in the large view.
    static int axisTextHeight(const ErrorChart& chart) { return QFontMetrics(chart.font()).height(); }
    static int legendTextHeight(const ErrorChart& chart)
    {
        QFont small = chart.font();
        small.setPixelSize(chart.smallTextPixels());
        return QFontMetrics(small).height();
    }

    // Whether the legend stands in the plot's corner that `corner` names.
    static bool inCorner(const ErrorChart& chart, LegendCorner corner)
    {
        const QRect legend = chart.legendArea();
        const QRect plot = chart.plotArea();
        if (legend.isEmpty() || !plot.contains(legend))
            return false;
        const bool left = legend.center().x() < plot.center().x();
        const bool top = legend.center().y() < plot.center().y();
        switch (corner) {
        case LegendCorner::TopRight:
            return top && !left;
        case LegendCorner::TopLeft:
            return top && left;
        case LegendCorner::BottomLeft:
            return !top && left;
        case LegendCorner::BottomRight:
            return !top && !left;
        case LegendCorner::Hidden:
            break;
        }
        return false;
    }

    QString dec(const char* text) const { return QString::fromUtf8(text).replace(u'.', form->decimalSeparator()); }
};

// The main chart's menu opens the view, titled for the program; F9 and the
// menu again raise the same window rather than open another. The view's own
// menu has no "Ampliar gráfica" of its own, but the rest of the entries.
TEST_F(LargeChartTest, OpensFromTheMenuAndOnF9AndRaisesTheOpenOne)
{
    ASSERT_FALSE(large());
    openFromMenu();
    ASSERT_TRUE(large());
    EXPECT_EQ(large()->windowTitle(), QStringLiteral("Gráfica — Perceptrón Multicapa"));
    EXPECT_TRUE(large()->isWindow());
    EXPECT_FALSE(large()->isModal());
    LargeChartWindow* first = large();

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F9);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(large(), first);
    choose(form->Chart1, QStringLiteral("Ampliar gráfica"));
    EXPECT_EQ(large(), first);
    EXPECT_EQ(form->findChildren<LargeChartWindow*>().size(), 1);

    QStringList texts;
    WithContextMenu(
        [&] { QTest::mouseClick(first->windowHandle(), Qt::RightButton, {}, largeChart()->plotArea().center()); },
        [&](QMenu* menu) {
            for (const QAction* a : menu->actions())
                if (!a->isSeparator())
                    texts.append(a->text());
            menu->close();
        });
    EXPECT_FALSE(texts.contains(QStringLiteral("Ampliar gráfica")));
    for (const char* text : {"Conservar la curva", "Umbral", "Mostrar sucesos", "Leyenda", "Copiar imagen"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

    // Closed, F9 opens a new one.
    first->close();
    EXPECT_TRUE(waitFor([&] { return large() == nullptr; }));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F9);
    ASSERT_TRUE(large());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(large()));
}

// While a trainer ticks, the view shows the points, the legend and the event
// marks as the main chart does and grows with it; its zoom is its own.
TEST_F(LargeChartTest, FollowsTheTrainerLiveWithAZoomOfItsOwn)
{
    choose(form->Chart1, dec("0.1"), QStringLiteral("Umbral"));
    choose(form->Chart1, QStringLiteral("Mostrar sucesos"));
    openFromMenu();
    EXPECT_TRUE(largeChart()->eventMarks()->isShown());
    startBackprop();
    ASSERT_TRUE(waitFor([&] { return points() >= 200; }, 20000));
    const std::int64_t seen = largeChart()->series().size();
    EXPECT_TRUE(waitFor([&] { return largeChart()->series().size() > seen + 50; }, 20000));
    click(form->Button4);  // "Añadir Ruido" while it runs: an event both views mark
    ASSERT_TRUE(waitFor([&] { return points() > seen + 100; }, 20000));
    click(form->SpeedButton1);
    EXPECT_EQ(largeChart()->eventMarks()->marks().size(), form->Chart1->eventMarks()->marks().size());
    EXPECT_FALSE(largeChart()->eventMarks()->marks().empty());

    // What a screen reader hears of each: the same count and the same last value.
    const QString count = QString::number(points()) + QStringLiteral(" puntos");
    const QString heard = ReaderText(largeChart(), QAccessible::Description);
    EXPECT_TRUE(heard.startsWith(count)) << heard.toStdString();
    EXPECT_EQ(ReaderText(form->Chart1, QAccessible::Description), heard);
    EXPECT_EQ(largeChart()->series().at(points() - 1), form->Chart1->series().at(points() - 1));
    EXPECT_EQ(largeChart()->legendLines(), form->Chart1->legendLines());

    largeChart()->setFocus();
    QTest::keyClick(largeChart(), Qt::Key_Plus);
    EXPECT_FALSE(largeChart()->visibleRange().isFull());
    EXPECT_TRUE(form->Chart1->visibleRange().isFull());
}

// F11 makes the view full screen, F11 or Esc leave it; the axis numbers and
// the legend take at least a fortieth of the window's height at any size.
TEST_F(LargeChartTest, GoesFullScreenOnF11WithTextsScaledToItsHeight)
{
    openFromMenu();
    const auto textsFit = [&] {
        const double least = LargeChartWindow::kTextShare * large()->height();
        EXPECT_GE(axisTextHeight(*largeChart()), least) << large()->height();
        EXPECT_GE(legendTextHeight(*largeChart()), least) << large()->height();
        EXPECT_EQ(largeChart()->size(), large()->size());
    };
    textsFit();
    large()->resize(1400, 1000);
    EXPECT_TRUE(waitFor([&] { return large()->height() == 1000; }));
    textsFit();

    QTest::keyClick(largeChart(), Qt::Key_F11);
    EXPECT_TRUE(waitFor([&] { return large()->isFullScreen(); }));
    EXPECT_TRUE(waitFor([&] { return large()->geometry() == large()->screen()->geometry(); }));
    textsFit();
    QTest::keyClick(largeChart(), Qt::Key_F11);
    EXPECT_TRUE(waitFor([&] { return !large()->isFullScreen(); }));

    QTest::keyClick(largeChart(), Qt::Key_F11);
    EXPECT_TRUE(waitFor([&] { return large()->isFullScreen(); }));
    QTest::keyClick(largeChart(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !large()->isFullScreen(); }));
    // Out of full screen Esc leaves the window as it is.
    QTest::keyClick(largeChart(), Qt::Key_Escape);
    EXPECT_TRUE(large()->isVisible());
    EXPECT_FALSE(large()->isFullScreen());
}

// "Leyenda" moves or hides the legend of the view it is chosen in only; both
// start in the top right corner.
TEST_F(LargeChartTest, MovesAndHidesTheLegendOfEachViewApart)
{
    startBackprop();
    ASSERT_TRUE(waitFor([&] { return points() >= 20; }, 20000));
    click(form->SpeedButton1);
    choose(form->Chart1, dec("0.1"), QStringLiteral("Umbral"));
    openFromMenu();
    const auto drawn = [](ErrorChart* chart) {
        chart->repaint();
        return chart;
    };
    EXPECT_TRUE(inCorner(*drawn(form->Chart1), LegendCorner::TopRight));
    EXPECT_TRUE(inCorner(*drawn(largeChart()), LegendCorner::TopRight));

    const struct {
        const char* text;
        LegendCorner corner;
    } corners[] = {{"Abajo a la izquierda", LegendCorner::BottomLeft},
                   {"Arriba a la izquierda", LegendCorner::TopLeft},
                   {"Abajo a la derecha", LegendCorner::BottomRight},
                   {"Arriba a la derecha", LegendCorner::TopRight}};
    for (const auto& c : corners) {
        choose(largeChart(), QString::fromUtf8(c.text), QStringLiteral("Leyenda"));
        EXPECT_TRUE(inCorner(*drawn(largeChart()), c.corner)) << c.text;
        EXPECT_TRUE(inCorner(*drawn(form->Chart1), LegendCorner::TopRight)) << c.text;
    }
    choose(form->Chart1, QStringLiteral("Oculta"), QStringLiteral("Leyenda"));
    EXPECT_TRUE(drawn(form->Chart1)->legendArea().isEmpty());
    EXPECT_TRUE(inCorner(*drawn(largeChart()), LegendCorner::TopRight));
    choose(form->Chart1, QStringLiteral("Abajo a la derecha"), QStringLiteral("Leyenda"));
    EXPECT_TRUE(inCorner(*drawn(form->Chart1), LegendCorner::BottomRight));
    EXPECT_TRUE(inCorner(*drawn(largeChart()), LegendCorner::TopRight));
}

// "Copiar imagen" of the main chart reaches the large view's size when that
// is larger than three times the chart's pixels; of the large view, three
// times its own. The SVG beside it has the legend where the view draws it.
TEST_F(LargeChartTest, CopiesAtTheLargeViewsSizeWhenThatIsLarger)
{
    startBackprop();
    ASSERT_TRUE(waitFor([&] { return points() >= 20; }, 20000));
    click(form->SpeedButton1);
    choose(form->Chart1, dec("0.1"), QStringLiteral("Umbral"));
    openFromMenu();
    const QSize three = form->Chart1->size() * ErrorChart::kCopyScale;  // 1083 x 699

    const struct {
        QSize view;
        QSize copied;  // of the main chart, its proportions kept
    } cases[] = {{{800, 500}, three}, {{1500, 1000}, {1500, 968}}, {{1920, 1080}, {1673, 1080}}};
    for (const auto& c : cases) {
        large()->resize(c.view);
        ASSERT_TRUE(waitFor([&] { return large()->size() == c.view; }));
        choose(form->Chart1, QStringLiteral("Copiar imagen"));
        const QImage copied = QGuiApplication::clipboard()->image();
        EXPECT_NEAR(copied.width(), c.copied.width(), 1) << c.view.width();
        EXPECT_NEAR(copied.height(), c.copied.height(), 1) << c.view.width();
    }

    large()->resize(1200, 800);
    ASSERT_TRUE(waitFor([&] { return large()->size() == QSize(1200, 800); }));
    choose(largeChart(), QStringLiteral("Abajo a la izquierda"), QStringLiteral("Leyenda"));
    choose(largeChart(), QStringLiteral("Copiar imagen"));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1200, 800) * ErrorChart::kCopyScale);
    // The legend's line of the live curve, in the SVG: in the plot's bottom left quarter.
    const QString svg =
        QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")));
    const QRegularExpressionMatch legend =
        QRegularExpression(QStringLiteral(R"re(<text x="([0-9.]+)" y="([0-9.]+)"[^>]*>Actual)re")).match(svg);
    ASSERT_TRUE(legend.hasMatch()) << svg.left(400).toStdString();
    const QRect plot = largeChart()->plotArea();
    EXPECT_LT(legend.captured(1).toDouble(), plot.center().x());
    EXPECT_GT(legend.captured(2).toDouble(), plot.center().y());
    EXPECT_TRUE(largeChart()->legendArea().contains(QPoint(legend.captured(1).toInt(), legend.captured(2).toInt())));
}

// Closing the view leaves the main chart, its points and the running trainer as they were.
TEST_F(LargeChartTest, ClosingItLeavesTheMainChartAndTheTrainerRunning)
{
    openFromMenu();
    startBackprop();
    ASSERT_TRUE(waitFor([&] { return points() >= 50; }, 20000));
    large()->close();
    EXPECT_TRUE(waitFor([&] { return large() == nullptr; }));
    EXPECT_TRUE(form->Timer1->isActive());
    const std::int64_t atClose = points();
    EXPECT_TRUE(waitFor([&] { return points() > atClose + 50; }, 20000));
    EXPECT_TRUE(form->Chart1->isVisible());
    EXPECT_EQ(form->Chart1->size(), QSize(361, 233));
    EXPECT_TRUE(form->Chart1->visibleRange().isFull());
    click(form->SpeedButton1);
}

// The main window goes while the view is open and a trainer runs: the view
// goes with it, and nothing it held is used after (ASan checks).
TEST_F(LargeChartTest, TheMainWindowClosesSafelyWithTheViewOpen)
{
    openFromMenu();
    choose(largeChart(), QStringLiteral("Mostrar sucesos"));
    startBackprop();
    ASSERT_TRUE(waitFor([&] { return points() >= 50; }, 20000));
    QPointer<LargeChartWindow> view = large();
    form->close();
    form->Timer1->stop();
    form.reset();
    EXPECT_TRUE(view.isNull());
    QTest::qWait(50);
    // The fixture's end wants a window to stop.
    form = std::make_unique<TForm1>(state, random);
}

}  // namespace
