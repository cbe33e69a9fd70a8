// The chart's context menu driven as a user drives it: a right click on the
// plot, then a click on an entry; and what the chart then shows, says and
// puts on the clipboard.
#include "context_menu.h"
#include "form_fixture.h"

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_style.h"
#include "ui/core/crossing.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class KeptCurvesTest : public FormTest {
protected:
    // Right-clicks the plot and, once the menu is up, hands it to `use`;
    // the menu is closed after, if `use` left it open. The click goes to the
    // window, as the platform delivers it: the window turns it into the
    // chart's context menu event.
    void withMenu(const std::function<void(QMenu*)>& use)
    {
        const QPoint at = form->Chart1->mapTo(form.get(), form->Chart1->plotArea().center());
        const auto rightClick = [&] { QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at); };
        const auto useThenClose = [&](QMenu* menu) {
            use(menu);
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        };
        EXPECT_TRUE(WithContextMenu(rightClick, useThenClose)) << "no context menu opened";
        EXPECT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }

    // Clicks the entry `text` of the chart's menu, or `text` in its submenu `submenu`.
    void choose(const QString& text, const QString& submenu = {})
    {
        bool chosen = false;
        withMenu([&](QMenu* menu) { chosen = ClickMenuEntry(menu, text, submenu); });
        EXPECT_TRUE(chosen) << "no enabled entry " << text.toStdString();
    }

    // Runs a trainer until the chart holds at least `n` points, then stops it.
    void train(QPushButton* toggle, std::int64_t n)
    {
        click(toggle);
        EXPECT_TRUE(waitFor([&] { return points() >= n; }, 20000));
        click(toggle);
    }

    // Backpropagation at 1 ms from a fresh start, `n` epochs or more.
    void trainBackprop(std::int64_t n)
    {
        slide(form->TrackBar1, 1);
        click(form->Button1);
        train(form->SpeedButton1, n);
    }

    // The highest rate from a fresh start, a step per F7, until the error has
    // stayed below 0.5 for a while; a run stuck in a local minimum is started
    // again. Whether a run got there.
    bool trainBelowHalf()
    {
        QTest::keyClick(form->TrackBar2, Qt::Key_End);
        const ErrorSeries& live = form->Chart1->series();
        const auto crossedLongAgo = [&] {
            const std::int64_t at = FirstBelow(live, 0.5);
            return at >= 0 && points() > 2 * at + 20;
        };
        for (int attempt = 0; attempt < 20 && !crossedLongAgo(); ++attempt) {
            click(form->Button1);
            while (!crossedLongAgo() && points() < 2000)
                for (int k = 0; k < 400; ++k)
                    QTest::keyClick(form.get(), Qt::Key_F7);
        }
        return crossedLongAgo();
    }

    QString sep() const { return form->decimalSeparator(); }
    // A text with the window's decimal separator for the point.
    QString dec(const char* text) const { return QString::fromUtf8(text).replace(u'.', sep()); }
    QImage shot() const { return form->Chart1->grab().toImage(); }

    // Device pixels of exactly this colour inside the plot.
    int pixelsOf(const QImage& image, const QColor& color) const
    {
        const QRect plot = form->Chart1->plotArea();
        int n = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                n += image.pixelColor(x, y) == color;
        return n;
    }

    // The hover readout at `pos`, through the tooltip event a resting mouse sends.
    QString hover(QPoint pos)
    {
        QHelpEvent help(QEvent::ToolTip, pos, form->Chart1->mapToGlobal(pos));
        QApplication::sendEvent(form->Chart1, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // Where a curve crossed, counted in `unit` ("épocas", "generaciones") or
    // as "el punto".
    static QString crossedAt(std::int64_t crossed, const QString& unit)
    {
        const QString n = NumberFormat::grouped(crossed);
        if (unit == QStringLiteral("el punto"))
            return unit + u' ' + n;
        if (crossed == 1)
            return n + (unit == QStringLiteral("épocas") ? QStringLiteral(" época") : QStringLiteral(" generación"));
        return n + u' ' + unit;
    }

    // A legend line as the legend should read, the crossing found by the test.
    QString legendLine(const QString& name, const ErrorSeries& series, double threshold = 0.1,
                       const QString& unit = QStringLiteral("épocas")) const
    {
        const std::int64_t crossed = FirstBelow(series, threshold);
        const QString t = dec(threshold == 0.1 ? "0.1" : "0.5");
        const QString at = crossed < 0 ? QStringLiteral("no baja de ") + t
                                       : QStringLiteral("< ") + t + QStringLiteral(" en ") + crossedAt(crossed, unit);
        return name + QStringLiteral(": ") + NumberFormat::grouped(series.size()) + QStringLiteral(" puntos, ") + at;
    }
};

TEST_F(KeptCurvesTest, MenuOffersItsEntriesInOrderWithTheFixedAxisChecked)
{
    withMenu([&](QMenu* menu) {
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(texts,
                  (QStringList{"Conservar la curva", "Quitar curvas", "-", "Umbral", "-", "Eje Y: 0 – 3",
                               "Eje Y: ajustado a la vista", "Eje Y: logarítmico", "-", "Mostrar sucesos", "Leyenda",
                               "-", "Ampliar gráfica", "-", "Copiar imagen", "Copiar datos"}));
        // Nothing to keep, remove or copy in an empty chart.
        for (const char* text : {"Conservar la curva", "Quitar curvas", "Copiar datos"})
            EXPECT_FALSE(MenuEntryNamed(menu, QString::fromUtf8(text))->isEnabled()) << text;
        EXPECT_TRUE(MenuEntryNamed(menu, QStringLiteral("Eje Y: 0 – 3"))->isChecked());
        EXPECT_FALSE(MenuEntryNamed(menu, QStringLiteral("Eje Y: logarítmico"))->isChecked());
        QStringList thresholds;
        for (const QAction* a : MenuEntryNamed(menu, QStringLiteral("Umbral"))->menu()->actions())
            thresholds.append(a->text() + (a->isChecked() ? QStringLiteral("*") : QString()));
        EXPECT_EQ(thresholds, (QStringList{dec("0.5"), dec("0.1*"), dec("0.05"), dec("0.01")}));
    });
}

// Kept curves outlive "Inicializar" and "Inicializa", are named by the
// trainer and settings that made them, and the fifth gives up the first.
TEST_F(KeptCurvesTest, KeptCurvesOutliveTheInitialiseButtonsAndAreNamedByWhatMadeThem)
{
    trainBackprop(40);
    const QImage before = shot();
    choose(QStringLiteral("Conservar la curva"));
    const KeptCurves& kept = form->Chart1->keptCurves();
    ASSERT_EQ(kept.size(), 1u);
    const QString bp = dec("BP 1.00 · 1 ms");
    EXPECT_EQ(QString::fromStdString(kept.curves()[0].name), bp);
    EXPECT_EQ(kept.curves()[0].series.size(), points());
    EXPECT_EQ(form->Chart1->legendLines(),
              (QStringList{legendLine(QStringLiteral("Actual"), form->Chart1->series()),
                           legendLine(bp, kept.curves()[0].series)}));

    click(form->Button1);  // Inicializar clears only the live curve
    EXPECT_EQ(points(), 0);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_GE(kept.curves()[0].series.size(), 40);
    EXPECT_GT(pixelsOf(shot(), ChartStyle::keptColor(kept.curves()[0].colour)), 20);

    click(form->Button2);  // Inicializa too
    train(form->SpeedButton2, 30);
    choose(QStringLiteral("Conservar la curva"));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(QString::fromStdString(kept.curves()[1].name), QStringLiteral("AG 1 gen"));
    for (const int genes : {3, 5, 9}) {
        slide(form->TrackBar3, genes);
        choose(QStringLiteral("Conservar la curva"));
    }
    ASSERT_EQ(kept.size(), 4u);
    QStringList names;
    std::vector<QRgb> colors;
    for (const KeptCurve& curve : kept.curves()) {
        names.append(QString::fromStdString(curve.name));
        colors.push_back(ChartStyle::keptColor(curve.colour).rgb());
    }
    EXPECT_EQ(names, (QStringList{"AG 1 gen", "AG 3 genes", "AG 5 genes", "AG 9 genes"}));
    std::sort(colors.begin(), colors.end());
    EXPECT_EQ(std::unique(colors.begin(), colors.end()), colors.end()) << "each curve a colour of its own";

    choose(QStringLiteral("Quitar curvas"));
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(form->Chart1->legendLines().isEmpty());
    const QImage after = shot();
    for (std::size_t k = 0; k < KeptCurves::kMax; ++k)
        EXPECT_EQ(pixelsOf(after, ChartStyle::keptColor(k)), 0);
    EXPECT_GT(pixelsOf(before, Qt::red), 0);
}

// A trainer owns the points its ticks appended and no others: once its tick
// has ended, a point appended by anything else (a further trainer acting
// through the session, say) does not carry its name.
TEST_F(KeptCurvesTest, APointAppendedAfterATickIsNotTheTrainers)
{
    click(form->Button1);
    for (int k = 0; k < 4; ++k)
        QTest::keyClick(form.get(), Qt::Key_F7);  // one epoch, one tick at a time: one point
    ASSERT_EQ(points(), 1);
    click(form->Button2);  // Inicializa clears the chart, without a tick
    ASSERT_EQ(points(), 0);
    form->AppendError(0.5);
    choose(QStringLiteral("Conservar la curva"));
    const KeptCurves& kept = form->Chart1->keptCurves();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(QString::fromStdString(kept.curves()[0].name), QStringLiteral("Curva"));
}

TEST_F(KeptCurvesTest, HoverNamesTheCurveUnderTheCursor)
{
    trainBackprop(60);
    choose(QStringLiteral("Conservar la curva"));
    const ErrorSeries& kept = form->Chart1->keptCurves().curves()[0].series;
    click(form->Button2);
    train(form->SpeedButton2, kept.size());
    // A column where the two lines lie well apart.
    const QRect plot = form->Chart1->plotArea();
    const VisibleRange& view = form->Chart1->visibleRange();
    const PlotColumns columns(view.size(), plot.width());
    const YScale scale = form->Chart1->yScale();
    int found = -1, keptRow = 0, liveRow = 0;
    for (std::int64_t i = 1; i + 1 < std::min(kept.size(), points()) && found < 0; ++i) {
        const int column = columns.columnOf(i);
        if (columns.columnOf(i - 1) == column || columns.columnOf(i + 1) == column)
            continue;  // one point in its column: its row is where it is drawn
        keptRow = ChartGeometry::rowOf(kept.at(i), plot, scale);
        liveRow = ChartGeometry::rowOf(form->Chart1->series().at(i), plot, scale);
        if (std::abs(keptRow - liveRow) > 12)
            found = plot.left() + column;
    }
    ASSERT_GE(found, 0) << "the two runs never parted";
    const QString overKept = hover({found, keptRow});
    const QString overLive = hover({found, liveRow});
    EXPECT_TRUE(overKept.startsWith(dec("BP 1.00 · 1 ms\nX = "))) << overKept.toStdString();
    EXPECT_TRUE(overLive.startsWith(QStringLiteral("Actual\nX = "))) << overLive.toStdString();
}

// The threshold picked in the menu marks where each curve first fell below
// it, and the legend and what a screen reader hears say where.
TEST_F(KeptCurvesTest, ThresholdMarksAndTellsWhereEachCurveCrossed)
{
    const ErrorSeries& live = form->Chart1->series();
    ASSERT_TRUE(trainBelowHalf()) << "no run fell below 0.5: " << points() << " points";
    const std::int64_t crossed = FirstBelow(live, 0.5);
    choose(dec("0.5"), QStringLiteral("Umbral"));
    EXPECT_EQ(form->Chart1->crossingThreshold(), 0.5);
    EXPECT_EQ(form->Chart1->liveCrossing(), crossed);
    EXPECT_EQ(form->Chart1->legendLines(), QStringList{legendLine(QStringLiteral("Actual"), live, 0.5)});

    // The mark: a ring of the line's colour around the crossing point.
    const QImage image = shot();
    const QRect plot = form->Chart1->plotArea();
    const VisibleRange& view = form->Chart1->visibleRange();
    const QPoint centre(plot.left() + PlotColumns(view.size(), plot.width()).columnOf(crossed),
                        ChartGeometry::rowOf(live.at(crossed), plot, form->Chart1->yScale()));
    int ring = 0;
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx) {
            const double r = std::hypot(dx, dy);
            const QColor c = image.pixelColor(centre + QPoint(dx, dy));
            ring += r > 2.2 && r < 3.8 && c.red() > 180 && c.green() < 140 && c.blue() < 140;
        }
    EXPECT_GE(ring, 10) << "around " << centre.x() << "," << centre.y();

    choose(QStringLiteral("Conservar la curva"));
    const QString description = ReaderText(form->Chart1, QAccessible::Description);
    const QString heard = dec("curvas conservadas: BP 4.00 · 200 ms, ") + NumberFormat::grouped(live.size())
        + dec(" puntos, por debajo de 0.5 en ") + crossedAt(crossed, QStringLiteral("épocas"));
    EXPECT_NE(description.indexOf(heard), -1) << description.toStdString();
}

// The threshold is drawn as a thin dashed line across the plot at its value,
// on every vertical axis, under the curves, while crossings are shown: after
// a threshold is picked or a curve kept, and not before.
TEST_F(KeptCurvesTest, ThresholdIsDrawnAsADashedLineOnEveryAxis)
{
    ASSERT_TRUE(trainBelowHalf());
    ErrorChart& chart = *form->Chart1;
    const QRgb dash = ChartStyle::thresholdColor().rgb();
    // Rows of the plot in `image` (at ratio dpr) holding dash pixels, and how many each.
    const auto dashRows = [&](const QImage& image, qreal dpr) {
        const QRect plot = ChartGeometry::devicePlotArea(chart.plotArea(), dpr);
        std::map<int, int> rows;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                if (image.pixel(x, y) == dash)
                    ++rows[y];
        return rows;
    };
    EXPECT_TRUE(dashRows(shot(), 1).empty()) << "no line before a threshold is picked";
    choose(QStringLiteral("Conservar la curva"));
    const auto line = [&](double threshold, qreal dpr) {
        const auto rows = dashRows(RenderChart(chart, dpr), dpr);
        const QRect plot = ChartGeometry::devicePlotArea(chart.plotArea(), dpr);
        const int row = ChartGeometry::rowOf(threshold, plot, chart.yScale());
        const auto thick = static_cast<std::size_t>(std::lround(dpr));
        EXPECT_EQ(rows.size(), thick) << "a line " << thick << " device pixels thick, at ratio " << dpr;
        if (rows.empty())
            return;
        EXPECT_EQ(rows.begin()->first, row) << "at ratio " << dpr;
        // Dashes: four pixels of seven, less where a curve runs over them.
        const int lit = rows.begin()->second;
        EXPECT_GT(lit, plot.width() * 4 / 7 * 8 / 10) << "at ratio " << dpr;
        EXPECT_LE(lit, (plot.width() + 6) / 7 * 4) << "at ratio " << dpr;
    };
    line(0.1, 1);
    choose(QStringLiteral("Quitar curvas"));
    EXPECT_TRUE(dashRows(shot(), 1).empty()) << "no threshold picked, no curve kept";

    choose(dec("0.5"), QStringLiteral("Umbral"));
    for (const char* axis : {"Eje Y: 0 – 3", "Eje Y: ajustado a la vista", "Eje Y: logarítmico"}) {
        SCOPED_TRACE(axis);
        choose(QString::fromUtf8(axis));
        for (const qreal dpr : {1.0, 2.0})
            line(0.5, dpr);
    }
}

// A crossing is counted in what the curve's points are: epochs of the
// backpropagation trainer, generations of the genetic one, and points where
// both trainers fed one curve; the legend and the screen reader alike.
TEST_F(KeptCurvesTest, CrossingsAreCountedInEpochsGenerationsOrPoints)
{
    const ErrorSeries& live = form->Chart1->series();
    // A population from a fresh start, a generation per F8, until it has
    // fallen below 0.5; a population that stalls is started again.
    for (int attempt = 0; attempt < 10 && FirstBelow(live, 0.5) < 0; ++attempt) {
        click(form->Button2);
        for (int k = 0; k < 3000 && FirstBelow(live, 0.5) < 0; ++k)
            QTest::keyClick(form.get(), Qt::Key_F8);
    }
    const std::int64_t crossed = FirstBelow(live, 0.5);
    ASSERT_GE(crossed, 0) << "no population fell below 0.5";
    choose(dec("0.5"), QStringLiteral("Umbral"));
    const QString generations = QStringLiteral("generaciones");
    EXPECT_EQ(form->Chart1->legendLines(), QStringList{legendLine(QStringLiteral("Actual"), live, 0.5, generations)});
    const QString heard = dec("por debajo de 0.5 en ") + crossedAt(crossed, generations);
    const auto hears = [&](const QString& text) {
        // The trainer runs on: the description is as the chart is when read.
        return waitFor([&] { return ReaderText(form->Chart1, QAccessible::Description).contains(text); }, 3000);
    };
    EXPECT_TRUE(hears(QStringLiteral("curva actual: AG 1 gen, ") + NumberFormat::grouped(live.size())
                      + QStringLiteral(" puntos, ") + heard))
        << ReaderText(form->Chart1, QAccessible::Description).toStdString();
    choose(QStringLiteral("Conservar la curva"));

    // Backpropagation runs on into the same curve: its points are of both kinds.
    slide(form->TrackBar1, 1);
    train(form->SpeedButton1, live.size() + 2);
    const KeptCurves& kept = form->Chart1->keptCurves();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(form->Chart1->legendLines(),
              (QStringList{legendLine(QStringLiteral("Actual"), live, 0.5, QStringLiteral("el punto")),
                           legendLine(QStringLiteral("AG 1 gen"), kept.curves()[0].series, 0.5, generations)}));
    const QString both = form->Chart1->curveName();
    EXPECT_TRUE(both.startsWith(QStringLiteral("BP ")) && both.endsWith(QStringLiteral(" · 1 ms + AG 1 gen")))
        << both.toStdString();
    EXPECT_TRUE(hears(QStringLiteral("curva actual: ") + both + QStringLiteral(", ")
                      + NumberFormat::grouped(live.size()) + dec(" puntos, por debajo de 0.5 en el punto ")
                      + NumberFormat::grouped(crossed)))
        << ReaderText(form->Chart1, QAccessible::Description).toStdString();
    EXPECT_TRUE(hears(QStringLiteral("curvas conservadas: AG 1 gen, ")
                      + NumberFormat::grouped(kept.curves()[0].series.size()) + QStringLiteral(" puntos, ") + heard))
        << ReaderText(form->Chart1, QAccessible::Description).toStdString();
}

// Each axis shows the points it promises, zoom and hover keep working in it,
// and back on "Eje Y: 0 – 3" the chart is pixel for pixel what it was.
TEST_F(KeptCurvesTest, VerticalAxisModesFitTheViewAndGoBackToTheFixedPicture)
{
    trainBackprop(120);
    ErrorChart& chart = *form->Chart1;
    const QImage fixed = shot();
    const QString tip = chart.pointToolTip(chart.plotArea().center());
    ASSERT_FALSE(tip.isEmpty());
    const auto visibleRange = [&] {
        const VisibleRange& view = chart.visibleRange();
        return chart.series().range(view.first(), view.last() + 1);
    };
    const auto toDouble = [&](QString label) { return label.replace(sep(), QStringLiteral(".")).toDouble(); };

    choose(QStringLiteral("Eje Y: logarítmico"));
    EXPECT_EQ(chart.yAxisMode(), YAxisMode::Log);
    QStringList labels = chart.yAxisLabels();
    ASSERT_GE(labels.size(), 2);
    EXPECT_LE(toDouble(labels.front()), visibleRange().min);
    EXPECT_GE(toDouble(labels.back()), visibleRange().max);
    for (qsizetype k = 1; k < labels.size(); ++k)
        EXPECT_DOUBLE_EQ(toDouble(labels[k]) / toDouble(labels[k - 1]), 10.0) << labels.join(u' ').toStdString();
    EXPECT_EQ(chart.pointToolTip(chart.plotArea().center()), tip);
    EXPECT_GT(pixelsOf(shot(), Qt::red), 0);

    choose(QStringLiteral("Eje Y: ajustado a la vista"));
    // Four notches of the wheel over the plot zoom in.
    const QPoint at = chart.plotArea().center();
    QWheelEvent wheel(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 4 * 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&chart, &wheel);
    ASSERT_FALSE(chart.visibleRange().isFull());
    labels = chart.yAxisLabels();
    const ErrorSeries::Range zoomed = visibleRange();
    EXPECT_LE(toDouble(labels.front()), zoomed.min);
    EXPECT_GE(toDouble(labels.back()), zoomed.max);
    EXPECT_GT((zoomed.max - zoomed.min) / (toDouble(labels.back()) - toDouble(labels.front())), 0.3);
    EXPECT_GT(pixelsOf(shot(), Qt::red), 0);
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, at);  // every point again
    // The button comes up again, as a user's does: QTest's double click leaves it
    // down, and the next right click would then be one with the left button held.
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, at);
    ASSERT_TRUE(chart.visibleRange().isFull());

    choose(QStringLiteral("Eje Y: 0 – 3"));
    // Where the window is active (Windows, a desktop) the right clicks gave the
    // chart the focus and its frame, which the first picture was taken without.
    chart.clearFocus();
    EXPECT_TRUE(shot() == fixed);
}

TEST_F(KeptCurvesTest, CopiesTheImageAsDrawnAndEveryCurveAsATable)
{
    trainBackprop(40);
    choose(QStringLiteral("Conservar la curva"));
    click(form->Button1);
    train(form->SpeedButton1, 10);

    choose(QStringLiteral("Copiar imagen"));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The chart as drawn, painted at three times its pixels: 1083 × 699 at
    // ×1; the frame of the keyboard's focus, which the right click can have
    // given it, stays on the screen.
    form->Chart1->clearFocus();
    EXPECT_EQ(copied.size(), form->Chart1->size() * 3);
    EXPECT_GE(copied.width(), 1083);
    EXPECT_GE(copied.height(), 699);
    EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32)
                == RenderChart(*form->Chart1, 3).convertToFormat(QImage::Format_RGB32));

    const ErrorSeries& live = form->Chart1->series();
    const KeptCurve& kept = form->Chart1->keptCurves().curves()[0];
    choose(QStringLiteral("Copiar datos"));
    ASSERT_TRUE(waitFor([&] { return !form->Chart1->isCopyingData(); }));
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kept.series.size() + 1);
    EXPECT_EQ(lines[0], QStringLiteral("Punto\tActual\t") + QString::fromStdString(kept.name));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        ASSERT_EQ(cells.size(), 3) << lines[i].toStdString();
        EXPECT_EQ(cells[0], QString::number(i - 1));
        const auto value = [&](QString cell) {
            return std::strtod(cell.replace(sep(), QStringLiteral(".")).toUtf8().constData(), nullptr);
        };
        if (i - 1 < live.size())
            EXPECT_EQ(value(cells[1]), live.at(i - 1));
        else
            EXPECT_TRUE(cells[1].isEmpty());
        EXPECT_EQ(value(cells[2]), kept.series.at(i - 1));
    }
}

// "Copiar imagen" also puts the chart on the clipboard as SVG: a document
// that parses, with each curve a polyline through its points in view and the
// title, the axis numbers and the legend as texts.
TEST_F(KeptCurvesTest, CopiesTheImageAsSvgWithEachCurveAPolylineAndTheTextsAsText)
{
    trainBackprop(40);
    choose(QStringLiteral("Conservar la curva"));
    click(form->Button1);
    train(form->SpeedButton1, 10);
    choose(QStringLiteral("Copiar imagen"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(QStringLiteral("image/svg+xml")));
    QXmlStreamReader svg(data->data(QStringLiteral("image/svg+xml")));
    QList<qsizetype> polylines;
    QStringList texts;
    QSizeF size;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (svg.name() == QStringLiteral("svg"))
            size = {svg.attributes().value(QStringLiteral("width")).toDouble(),
                    svg.attributes().value(QStringLiteral("height")).toDouble()};
        if (svg.name() == QStringLiteral("polyline"))
            polylines.append(svg.attributes().value(QStringLiteral("points")).split(u' ', Qt::SkipEmptyParts).size());
        if (svg.name() == QStringLiteral("text"))
            texts.append(svg.readElementText());
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(size, QSizeF(form->Chart1->size()));
    // The kept curve under the live one, every point of each.
    EXPECT_EQ(polylines, (QList<qsizetype>{form->Chart1->keptCurves().curves()[0].series.size(), points()}));
    EXPECT_TRUE(texts.contains(form->Chart1->title()));
    for (const QString& label : form->Chart1->yAxisLabels())
        EXPECT_TRUE(texts.contains(label)) << label.toStdString();
    for (const QString& line : form->Chart1->legendLines())
        EXPECT_TRUE(texts.contains(line)) << line.toStdString();
}

// A long curve is copied a slice at a time: the event loop turns between
// slices, so the window goes on drawing while the text is written.
TEST_F(KeptCurvesTest, CopyingALongCurveLetsTheWindowRunBetweenSlices)
{
    constexpr std::int64_t n = 2'000'000;  // more than a trainer makes in a lesson, fed directly
    for (std::int64_t i = 0; i < n; ++i)
        form->AppendError(static_cast<double>(i % 1000) / 250);
    int turns = 0;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] { turns += form->Chart1->isCopyingData(); });
    beat.start();
    choose(QStringLiteral("Copiar datos"));
    EXPECT_TRUE(form->Chart1->isCopyingData());
    ASSERT_TRUE(waitFor([&] { return !form->Chart1->isCopyingData(); }, 60000));
    EXPECT_GT(turns, 1);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.count(u'\n'), n + 1);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n%1\t").arg(n - 1) + dec("3.996\n"))) << text.right(40).toStdString();
}

}  // namespace

namespace {

// A chart with kept curves that has painted frame after frame through every
// kind of change shows what a chart built afresh in the same state shows,
// pixel for pixel: the pictures of the kept curves and of the legend never
// go stale.
TEST(KeptCurvesCacheTest, ShowsWhatAFreshChartShowsAfterEveryChange)
{
    const auto curve = [](int k, int n) {
        std::vector<double> v(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            v[static_cast<std::size_t>(i)] = 2.5 * std::exp(-(3.0 + k) * i / n) + 0.05 * std::sin(i * 0.3 + k);
        return v;
    };
    for (const qreal dpr : {1.0, 1.5}) {
        ErrorChart chart(QStringLiteral("Chart1"), QRect(0, 0, 361, 233), nullptr);
        // The state a fresh chart is built to: the kept runs, the live one, the settings.
        std::vector<std::vector<double>> kept;
        std::vector<double> live;
        double threshold = 0.1;
        YAxisMode mode = YAxisMode::Fixed;
        int zoom = 0;
        const auto add = [&](const std::vector<double>& v) {
            for (const double y : v) {
                live.push_back(y);
                chart.append(y);
            }
        };
        // Every curve kept since the last removal, in order: the fresh chart
        // keeps them all too, so that it gives up the same ones and hands out
        // the same colours.
        const auto keep = [&] {
            chart.keepCurve();
            kept.push_back(live);
        };
        const auto clear = [&] {
            chart.clear();
            live.clear();
        };
        const struct {
            const char* change;
            std::function<void()> apply;
        } changes[] = {
            {"a run", [&] { add(curve(0, 3000)); }},
            {"kept", keep},
            {"cleared", clear},
            {"a shorter run", [&] { add(curve(1, 1200)); }},
            {"kept again", keep},
            {"more points", [&] { add(curve(2, 700)); }},
            {"threshold",
             [&] {
                 threshold = 0.5;
                 chart.setCrossingThreshold(threshold);
             }},
            {"logarithmic",
             [&] {
                 mode = YAxisMode::Log;
                 chart.setYAxisMode(mode);
             }},
            {"fitted",
             [&] {
                 mode = YAxisMode::Fitted;
                 chart.setYAxisMode(mode);
             }},
            {"three more kept",
             [&] {
                 keep();
                 keep();
                 keep();
             }},
            {"point added", [&] { add({0.3}); }},
            {"zoomed",
             [&] {
                 zoom = 1;
                 chart.zoomCentre(3);
             }},
            {"removed and shown whole",
             [&] {
                 kept.clear();
                 chart.removeKeptCurves();
                 zoom = 0;
                 chart.showAll();
             }},
        };
        for (const auto& [change, apply] : changes) {
            apply();
            ErrorChart fresh(QStringLiteral("Chart1"), QRect(QPoint(0, 0), chart.size()), nullptr);
            for (const std::vector<double>& run : kept) {
                for (const double y : run)
                    fresh.append(y);
                fresh.keepCurve();
                fresh.clear();
            }
            for (const double y : live)
                fresh.append(y);
            if (threshold != 0.1)
                fresh.setCrossingThreshold(threshold);
            fresh.setYAxisMode(mode);
            if (zoom)
                fresh.zoomCentre(3);
            ASSERT_EQ(fresh.visibleRange().first(), chart.visibleRange().first()) << change;
            EXPECT_TRUE(RenderChart(chart, dpr) == RenderChart(fresh, dpr)) << change << " at ratio " << dpr;
        }
    }
}

}  // namespace
