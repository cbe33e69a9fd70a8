// "Mostrar sucesos": marks along the bottom of the plot for what changed the
// run, named on hover, following zoom and pan, and nothing at all while off.
#include "context_menu.h"
#include "form_fixture.h"

#include "ui/chart/chart_events.h"
#include "ui/chart/chart_style.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMimeData>
#include <QToolTip>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <vector>

namespace {

const QString kShowEvents = QStringLiteral("Mostrar sucesos");

class EventMarksTest : public FormTest {
protected:
    QImage chartImage() const { return form->Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The pixel columns the marks stand on in the chart as drawn, found by
    // their colours in a row just above the plot's bottom edge.
    std::vector<int> markColumns() const
    {
        const QImage image = chartImage();
        const int row = form->Chart1->plotArea().bottom() - 2;
        const std::vector<QRgb> colours = {ChartStyle::backpropEventColor().rgb(), ChartStyle::noiseEventColor().rgb(),
                                           ChartStyle::geneticEventColor().rgb()};
        std::vector<int> columns;
        int runStart = -1;
        for (int x = 0; x <= image.width(); ++x) {
            const bool marked =
                x < image.width() && std::find(colours.begin(), colours.end(), image.pixel(x, row)) != colours.end();
            if (marked && runStart < 0)
                runStart = x;
            if (!marked && runStart >= 0) {
                columns.push_back((runStart + x - 1) / 2);
                runStart = -1;
            }
        }
        return columns;
    }

    // Where the chart draws point p in the view now.
    int columnOfPoint(std::int64_t p) const
    {
        const VisibleRange& view = form->Chart1->visibleRange();
        return form->Chart1->plotArea().left()
            + form->Chart1->geometry().columns(view.size()).columnOf(p - view.first());
    }

    // What hovering at `pos` shows.
    QString hover(QPoint pos) const
    {
        QHelpEvent event(QEvent::ToolTip, pos, form->Chart1->mapToGlobal(pos));
        QCoreApplication::sendEvent(form->Chart1, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    void press(Qt::Key key, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(form.get(), key);
    }

    QString number(const char* text) const
    {
        return QString::fromUtf8(text).replace(QLatin1Char('.'), form->decimalSeparator());
    }
};

// A mark at the newest point, on the plot's right edge, moves left as points
// come; the chart paints again only what changed, and what the window's
// buffer holds is still what painting the whole chart afresh gives.
TEST_F(EventMarksTest, MarksMoveWithTheirPointsWhenOnlyThePlotIsPainted)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    click(form->Button1);
    press(Qt::Key_F7, 8);
    slide(form->TrackBar2, 1250);  // an event at the newest point
    ASSERT_TRUE(PickFromContextMenu(form->Chart1, kShowEvents).found);
    for (int step = 0; step < 6; ++step) {
        form->activateWindow();
        press(Qt::Key_F7, 4);
        QTest::qWait(40);  // past the next display frame
        EXPECT_TRUE(chartBufferShowsTheWholeChart()) << "after step " << step;
    }
    EXPECT_FALSE(markColumns().empty());
}

TEST_F(EventMarksTest, MarksWhatChangedTheRunWhereItHappened)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    click(form->Button1);
    press(Qt::Key_F7, 40);         // points 0 to 9
    slide(form->TrackBar2, 1250);  // at point 10
    form->activateWindow();
    press(Qt::Key_F7, 40);
    click(form->Button4);  // at point 20, with the three below
    slide(form->TrackBar1, 1);
    click(form->SpeedButton1);
    ASSERT_TRUE(waitFor([&] { return points() >= 30; }));
    click(form->SpeedButton1);
    const std::int64_t stopped = points();
    form->activateWindow();
    press(Qt::Key_F7, 40);
    ASSERT_EQ(points(), stopped + 10);

    // Off at start: the chart is drawn as without any events.
    const QImage off = chartImage();
    EXPECT_TRUE(markColumns().empty());
    const MenuEntry entry = PickFromContextMenu(form->Chart1, kShowEvents);
    ASSERT_TRUE(entry.found);
    EXPECT_FALSE(entry.checked);
    ASSERT_TRUE(waitFor([&] { return markColumns().size() == 3; }));
    EXPECT_EQ(markColumns(), (std::vector<int>{columnOfPoint(10), columnOfPoint(20), columnOfPoint(stopped)}));
    EXPECT_NE(chartImage(), off);

    const int y = form->Chart1->plotArea().bottom() - 2;
    EXPECT_EQ(hover({columnOfPoint(10), y}), number("Tasa 1.00 → 1.25"));
    EXPECT_EQ(hover({columnOfPoint(20) + 2, y}),
              QStringLiteral("Añadir Ruido (amplitud 20)\nTimer 200 ms → 1 ms\n"
                             "Retropropagación en marcha"));
    EXPECT_EQ(hover({columnOfPoint(stopped), y}), QStringLiteral("Retropropagación detenida"));
    // Away from the marks the hover tells the points as before.
    const QPoint inPlot = form->Chart1->plotArea().center();
    EXPECT_EQ(hover(inPlot), form->Chart1->pointToolTip(inPlot));

    // Zoomed in on the newest points the earlier marks leave the plot; the
    // others move with their points.
    const QPoint right(form->Chart1->plotArea().right() - 1, form->Chart1->plotArea().center().y());
    for (int notch = 0; notch < 4; ++notch) {
        QWheelEvent wheel(right, form->Chart1->mapToGlobal(right), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form->Chart1, &wheel);
    }
    const VisibleRange& view = form->Chart1->visibleRange();
    ASSERT_GT(view.first(), 20);
    ASSERT_LE(view.first(), stopped);
    ASSERT_TRUE(waitFor([&] { return markColumns().size() == 1; }));
    EXPECT_EQ(markColumns(), (std::vector<int>{columnOfPoint(stopped)}));
    QTest::keyClick(form->Chart1, Qt::Key_Home);
    ASSERT_TRUE(waitFor([&] { return markColumns().size() == 3; }));

    // Ticked off again: pixel for pixel the chart from before.
    EXPECT_TRUE(PickFromContextMenu(form->Chart1, kShowEvents).checked);
    EXPECT_EQ(chartImage(), off);

    // A start clears the chart and its events.
    PickFromContextMenu(form->Chart1, kShowEvents);
    click(form->Button1);
    ASSERT_TRUE(waitFor([&] { return points() == 0; }));
    EXPECT_TRUE(waitFor([&] { return markColumns().empty(); }));
}

TEST_F(EventMarksTest, GeneticTrainerMarksItsGenesAndItsStartAndStop)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    PickFromContextMenu(form->Chart1, kShowEvents);
    click(form->Button2);
    press(Qt::Key_F8, 10);
    slide(form->TrackBar3, 4);  // takes effect at the next generation, point 10
    form->activateWindow();
    press(Qt::Key_F8, 10);
    click(form->SpeedButton2);
    ASSERT_TRUE(waitFor([&] { return points() >= 40; }));
    click(form->SpeedButton2);
    const std::int64_t stopped = points();
    press(Qt::Key_F8, 10);
    const int y = form->Chart1->plotArea().bottom() - 2;
    ASSERT_TRUE(waitFor([&] { return markColumns().size() == 3; }));
    EXPECT_EQ(hover({columnOfPoint(10), y}), QStringLiteral("Genes 1 → 4"));
    EXPECT_EQ(hover({columnOfPoint(20), y}), QStringLiteral("Algoritmo genético en marcha"));
    EXPECT_EQ(hover({columnOfPoint(stopped), y}), QStringLiteral("Algoritmo genético detenido"));
    EXPECT_EQ(form->Chart1->eventMarks()->accessibleDescription(),
              QStringLiteral("Genes 1 → 4 (punto 10); Algoritmo genético en marcha (punto 20); "
                             "Algoritmo genético detenido (punto %1)")
                  .arg(stopped));
}

// "Copiar imagen" puts the shown marks in the SVG too, in the same pixel
// rows and colours as on screen; while they are hidden it has none.
TEST_F(EventMarksTest, TheCopiedSvgHasTheShownMarksWhereTheChartDrawsThem)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    click(form->Button1);
    press(Qt::Key_F7, 40);
    slide(form->TrackBar2, 1250);  // at point 10
    form->activateWindow();
    press(Qt::Key_F7, 40);
    click(form->Button4);  // at point 20
    form->activateWindow();
    press(Qt::Key_F7, 40);
    // The marks' pixel columns in the SVG, each one's rows counted.
    const auto svgMarks = [&] {
        PickFromContextMenu(form->Chart1, QStringLiteral("Copiar imagen"));
        QXmlStreamReader svg(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")));
        const QStringList colours = {ChartStyle::backpropEventColor().name(), ChartStyle::noiseEventColor().name(),
                                     ChartStyle::geneticEventColor().name()};
        std::map<int, int> rows;  // the centre column of a mark's rows, and how many
        while (!svg.atEnd())
            if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QStringLiteral("rect")
                && colours.contains(svg.attributes().value(QStringLiteral("fill")).toString())) {
                const QXmlStreamAttributes a = svg.attributes();
                const double centre =
                    a.value(QStringLiteral("x")).toDouble() + (a.value(QStringLiteral("width")).toDouble() - 1) / 2;
                ++rows[static_cast<int>(centre)];
            }
        EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
        return rows;
    };
    EXPECT_TRUE(svgMarks().empty());
    ASSERT_TRUE(PickFromContextMenu(form->Chart1, kShowEvents).found);
    ASSERT_TRUE(waitFor([&] { return markColumns().size() == 2; }));
    const std::map<int, int> copied = svgMarks();
    std::vector<int> columns;
    for (const auto& [column, count] : copied) {
        columns.push_back(column);
        EXPECT_EQ(count, 6) << "the mark at column " << column;
    }
    EXPECT_EQ(columns, markColumns());
    EXPECT_EQ(columns, (std::vector<int>{columnOfPoint(10), columnOfPoint(20)}));
}

}  // namespace

namespace {

// "Mostrar sucesos" costs the same per event at any count: at a hundred
// thousand events each event's text is written once for the screen reader,
// however often the marks are brought up to date, and the marks, placed one
// binary search each, are one per pixel column at most.
TEST(EventMarksCostTest, EachEventIsWrittenOnceAtAHundredThousandEvents)
{
    ErrorChart chart(QStringLiteral("Chart1"), QRect(0, 0, 361, 233), nullptr);
    RunEvents events;
    chart.model().setEvents(&events);
    ChartEventMarks& marks = *chart.eventMarks();
    marks.setShown(true);
    constexpr int kEvents = 100'000;
    for (int e = 0; e < kEvents; ++e) {
        events.add(RunEvent::Kind::Noise, RunEvent::Trainer::Backprop, 0, 20);
        if (e % 3 == 0) {
            events.pointAdded();
            chart.append(1.0);
        }
        // A rate dragged away and back between two points: one event, then none.
        if (e % 1000 == 500) {
            events.add(RunEvent::Kind::LearningRate, RunEvent::Trainer::Backprop, 1.0, 1.25);
            marks.refresh();
            events.add(RunEvent::Kind::LearningRate, RunEvent::Trainer::Backprop, 1.25, 1.0);
        }
        if (e % 50 == 49)
            marks.refresh();
    }
    marks.refresh();
    ASSERT_EQ(events.all().size(), std::size_t{kEvents});
    // Every event once, and the rate events twice (written, then taken back) with the noise before them again.
    EXPECT_LE(marks.eventTextsWritten(), std::uint64_t{kEvents} + 3 * std::uint64_t{kEvents / 1000});

    // What a screen reader hears is every event, as written afresh.
    QStringList parts;
    for (const RunEvent& event : events.all())
        parts.append(QStringLiteral("%1 (punto %2)")
                         .arg(ChartEventMarks::eventText(event, chart.numberFormat()))
                         .arg(event.point));
    EXPECT_EQ(marks.accessibleDescription(), parts.join(QStringLiteral("; ")));

    const std::vector<ChartEventMarks::Mark> all = marks.marks();
    EXPECT_LE(all.size(), static_cast<std::size_t>(chart.plotArea().width()));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().begin, 0u);
    EXPECT_EQ(all.back().end, std::size_t{kEvents});
    for (std::size_t k = 1; k < all.size(); ++k)
        EXPECT_EQ(all[k].begin, all[k - 1].end);

    // A clear starts the description afresh.
    chart.clear();
    events.clear();
    events.add(RunEvent::Kind::Noise, RunEvent::Trainer::Backprop, 0, 20);
    marks.refresh();
    EXPECT_EQ(marks.accessibleDescription(), QStringLiteral("Añadir Ruido (amplitud 20) (punto 0)"));
}

}  // namespace
