// The error chart: its points, its drawing from the envelope, its repaints.
#include "form_fixture.h"

#include "ui/chart/chart_axes.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_line.h"
#include "ui/chart/qt_shortcuts/image_target.h"
#include "ui/core/chart_columns.h"
#include "ui/core/y_scale.h"

#include <QBackingStore>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTransform>
#include <qpa/qplatformbackingstore.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace {

// The line alone, from segments in device pixels, on an image of that many
// device pixels at pixel ratio `dpr`.
QImage RenderLine(const QRect& plot, qreal dpr, const QList<QLine>& segments)
{
    QImage image(plot.right() + 20, plot.bottom() + 20, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    ChartLine::drawSegments(painter, dpr, plot, segments);
    return image;
}

// The line through every one of the `count` points from `first` on, each
// where the chart places it.
QList<QLine> EveryPointSegments(const ErrorSeries& series, std::int64_t first, std::int64_t count, const QRect& plot)
{
    const PlotColumns columns(count, plot.width());
    const auto at = [&](std::int64_t i) {
        return QPoint(plot.left() + columns.columnOf(i),
                      ChartGeometry::rowOf(series.at(first + i), plot, YScale::fixed()));
    };
    QList<QLine> segments;
    for (std::int64_t i = 1; i < count; ++i)
        segments.append(QLine(at(i - 1), at(i)));
    return segments;
}

struct CurveCase {
    const char* name;
    std::int64_t n;
    bool random;  // random errors in [0, 4], else a decaying training curve
};

// A failing case names itself instead of dumping its bytes.
void PrintTo(const CurveCase& c, std::ostream* os)
{
    *os << c.name;
}

ErrorSeries CurveOf(const CurveCase& c)
{
    std::mt19937 engine(42);
    std::uniform_real_distribution<double> noise(0, 1);
    ErrorSeries series;
    for (std::int64_t i = 0; i < c.n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(c.n);
        series.append(c.random ? 4 * noise(engine) : 3.4 * std::exp(-6 * t) + 0.2 * noise(engine) * (1 - t));
    }
    return series;
}

// A stretch of the series: its first point and its number of points.
struct Stretch {
    const char* name;
    std::int64_t first, count;
};

// Every point, and where the series allows: a stretch inside it, one touching
// either end, and one with fewer points than the plot has columns.
std::vector<Stretch> StretchesOf(std::int64_t n)
{
    std::vector<Stretch> stretches{{"all", 0, n}};
    if (n >= 8)
        stretches.insert(
            stretches.end(),
            {{"inside", n / 3 + 1, n / 4 + 3}, {"atStart", 0, n / 2 + 1}, {"atEnd", n - n / 5 - 1, n / 5 + 1}});
    if (n >= 400)
        stretches.push_back({"fewerThanColumns", n / 2 - 37, 150});
    return stretches;
}

class EnvelopeDrawing : public testing::TestWithParam<CurveCase> {};

TEST_P(EnvelopeDrawing, LightsTheSamePixelsAsEveryPointOfTheStretch)
{
    const CurveCase c = GetParam();
    const ErrorSeries series = CurveOf(c);
    for (const qreal dpr : {1.0, 1.5, 2.0})
        for (const QRect logical : {QRect(37, 25, 300, 180), QRect(10, 10, 301, 97)})
            for (const Stretch& s : StretchesOf(c.n)) {
                const QRect plot = ChartGeometry::devicePlotArea(logical, dpr);
                const QList<QLine> envelope =
                    ChartLine::envelopeSegments(series, s.first, s.count, plot, YScale::fixed());
                EXPECT_LE(envelope.size(), 2 * plot.width());
                const QImage fromEnvelope = RenderLine(plot, dpr, envelope);
                const QImage fromEveryPoint = RenderLine(plot, dpr, EveryPointSegments(series, s.first, s.count, plot));
                EXPECT_TRUE(fromEnvelope == fromEveryPoint)
                    << c.name << ", stretch " << s.name << ", " << plot.width() << " device columns at ratio " << dpr;
            }
}

INSTANTIATE_TEST_SUITE_P(Curves, EnvelopeDrawing,
                         testing::Values(CurveCase{"random1e4", 10000, true}, CurveCase{"random1e5", 100000, true},
                                         CurveCase{"decay1e4", 10000, false}, CurveCase{"decay1e5", 100000, false},
                                         CurveCase{"fewerThanColumns", 120, true}, CurveCase{"twoPoints", 2, false},
                                         CurveCase{"onePoint", 1, false}),
                         [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

// The line as Qt's own thin pen draws the same segments.
QImage RenderWithQtPen(const QRect& plot, qreal dpr, const QList<QLine>& segments)
{
    QImage image(plot.right() + 20, plot.bottom() + 20, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    painter.setClipRect(plot);
    QPen pen(Qt::red, 1, Qt::SolidLine, Qt::SquareCap);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(segments);
    return image;
}

// Segments of every slope and length, from chains like the chart's (a
// column apart) to long ones, some with an end outside the plot or the
// image, and repeated or reversed ones.
QList<QLine> AnySegments(std::mt19937& engine, const QRect& plot, int n)
{
    std::uniform_int_distribution<int> kind(0, 5), small(-3, 3), across(-plot.width(), plot.width());
    std::uniform_int_distribution<int> x(plot.left(), plot.right()), y(plot.top(), plot.bottom());
    std::uniform_int_distribution<int> outside(-plot.height(), 2 * plot.height());
    QList<QLine> segments;
    QPoint at(x(engine), y(engine));
    while (segments.size() < n) {
        QPoint to;
        switch (kind(engine)) {
        case 0:
            to = QPoint(at.x(), y(engine));
            break;  // vertical
        case 1:
            to = QPoint(at.x() + 1, y(engine));
            break;  // to the next column
        case 2:
            to = at + QPoint(small(engine), small(engine));
            break;  // short, any way
        case 3:
            to = at + QPoint(across(engine), small(engine));
            break;  // long and flat
        case 4:
            to = QPoint(x(engine), y(engine));
            break;  // anywhere in the plot
        default:
            to = QPoint(at.x() + small(engine), outside(engine));
            break;  // leaving the plot
        }
        if (to == at)
            continue;
        segments.append(segments.size() % 7 == 3 ? QLine(to, at) : QLine(at, to));
        at = plot.contains(to) ? to : QPoint(x(engine), y(engine));
    }
    return segments;
}

TEST(ChartLineTest, LightsExactlyThePixelsOfQtsThinPen)
{
    std::mt19937 engine(7);
    for (const qreal dpr : {1.0, 1.5, 2.0})
        for (const QRect logical : {QRect(37, 25, 300, 180), QRect(10, 10, 301, 97)})
            for (int round = 0; round < 20; ++round) {
                const QRect plot = ChartGeometry::devicePlotArea(logical, dpr);
                QList<QLine> segments = AnySegments(engine, plot, 400);
                const auto drawn = [&](const QList<QLine>& s) {
                    const QImage ours = RenderLine(plot, dpr, s);
                    const QImage qts = RenderWithQtPen(plot, dpr, s);
                    return ours == qts;
                };
                if (!drawn(segments)) {
                    // Narrow the failure down to one segment that shows it.
                    QString shown;
                    for (const QLine& s : segments)
                        if (!drawn({s})) {
                            shown = QStringLiteral("(%1,%2)-(%3,%4)").arg(s.x1()).arg(s.y1()).arg(s.x2()).arg(s.y2());
                            break;
                        }
                    ADD_FAILURE() << "ratio " << dpr << ", plot " << plot.width() << "x" << plot.height() << ", round "
                                  << round << ", first differing segment " << shown.toStdString();
                    return;
                }
            }
}

// What a frame repaints rests on this: a segment lights pixels only in the
// columns from one of its ends to the other, so that a column whose
// segments stayed the same kept its pixels. Checked on Qt's own pen, and on
// the prints that stand for a column's segments.
TEST(ChartLineTest, ASegmentLightsOnlyTheColumnsBetweenItsEnds)
{
    std::mt19937 engine(11);
    for (const qreal dpr : {1.0, 1.5, 2.0}) {
        const QRect plot = ChartGeometry::devicePlotArea(QRect(37, 25, 300, 180), dpr);
        std::vector<std::uint64_t> none;
        ChartLine::columnPrints({}, plot, none);
        for (const QLine& s : AnySegments(engine, plot, 150)) {
            const QImage image = RenderWithQtPen(plot, dpr, {s});
            const int from = std::min(s.x1(), s.x2()), to = std::max(s.x1(), s.x2());
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                        ASSERT_TRUE(x >= from && x <= to)
                            << "ratio " << dpr << ": (" << s.x1() << "," << s.y1() << ")-(" << s.x2() << "," << s.y2()
                            << ") lights column " << x;
                    }
            std::vector<std::uint64_t> prints;
            ChartLine::columnPrints({s}, plot, prints);
            ASSERT_EQ(prints.size(), none.size());
            for (int x = plot.left(); x <= plot.right(); ++x) {
                const bool touched = x >= from && x <= to;
                EXPECT_EQ(prints[static_cast<std::size_t>(x - plot.left())] != 0, touched)
                    << "ratio " << dpr << ", column " << x;
            }
        }
    }
}

// The plot leaves room on its left for exactly the widest label the
// vertical axis draws, whatever the separator makes of them.
// A value's row is its distance from the top rounded half away from zero:
// exactly at halves, and a hair either side of them.
TEST(ChartGeometryTest, RowOfAValueIsItsDistanceFromTheTopRounded)
{
    const QRect plot(30, 20, 300, 181);  // 180 rows from 3 down to 0: a row is 1/60
    const YScale scale = YScale::fixed();
    std::vector<double> values{-1e300, -7.5, 0, 1.5, 3, 4.5, 1e300, std::nan("")};
    for (int k = -100; k <= 300; ++k) {
        const double half = (3.0 - (k + 0.5) / 60.0);
        values.insert(values.end(), {half, std::nextafter(half, 10.0), std::nextafter(half, -10.0), 3.0 - k / 60.0});
    }
    for (const double y : values) {
        const double fromTop = scale.fromTop(y) * (plot.height() - 1);
        EXPECT_EQ(ChartGeometry::rowOf(y, plot, scale), plot.top() + std::lround(fromTop)) << y;
    }
}

TEST(ChartGeometryTest, PlotLeavesRoomForTheWidestLabelOfTheVerticalAxis)
{
    ErrorChart chart(QStringLiteral("Chart1"), QRect(0, 0, 361, 233), nullptr);
    const QFontMetrics metrics(chart.font());
    for (const QString& separator : {QStringLiteral("."), QStringLiteral(","), QStringLiteral(" ,  ")}) {
        chart.setNumberFormat(NumberFormat(separator));
        const QStringList want{"0", "0" + separator + "5", "1", "1" + separator + "5", "2", "2" + separator + "5", "3"};
        EXPECT_EQ(chart.yAxisLabels(), want);
        int widest = 0;
        for (const QString& label : want)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        EXPECT_EQ(chart.plotArea().left(), ChartGeometry::kMargin + widest + ChartGeometry::kTick + 2)
            << separator.toStdString();
        EXPECT_EQ(chart.plotArea(), ChartGeometry(chart.size(), metrics, want).plot());
    }
}

// The width the axis spaces its labels by is the measured width of the
// number, in any font: the shortcut by digit count holds only where it is exact.
TEST(XLabelTextsTest, WidthOfANumberIsItsMeasuredWidth)
{
    QFont italic = QFont(QStringLiteral("Liberation Serif"), 13);
    italic.setItalic(true);
    for (const QFont& font : {QFont(), QFont(QStringLiteral("Liberation Sans"), 8), italic}) {
        XLabelTexts texts(font);
        for (std::int64_t value : {0LL, 7LL, 11LL, 1676LL, 99999LL, 100000LL, 1234567LL, 9223372036854775807LL}) {
            EXPECT_EQ(texts.widthOf(value), QFontMetrics(font).horizontalAdvance(NumberFormat::grouped(value)))
                << font.family().toStdString() << " " << value;
            EXPECT_EQ(texts.widthOf(value), texts.of(value).width);
        }
        // Every number a chart of a hundred thousand points labels its end with.
        const QFontMetrics metrics(font);
        int wrong = 0;
        for (std::int64_t value = 0; value < 100'000; value += 7)
            wrong += texts.widthOf(value) != metrics.horizontalAdvance(NumberFormat::grouped(value));
        EXPECT_EQ(wrong, 0) << font.family().toStdString();
    }
}

using ChartTest = FormTest;

TEST_F(ChartTest, PointsAreNumberedFromZeroAfterAClear)
{
    EXPECT_EQ(form->Chart1->title(), QStringLiteral("Error Abs por iteración (4 ejemplos)"));
    form->AppendError(0.5);
    form->ClearErrors();
    for (const double e : {2.0, 1.5, 1.0})
        form->AppendError(e);
    const ErrorSeries& series = form->Chart1->series();
    ASSERT_EQ(series.size(), 3);
    EXPECT_EQ(series.at(0), 2.0);
    EXPECT_EQ(series.at(1), 1.5);
    EXPECT_EQ(series.at(2), 1.0);
}

TEST_F(ChartTest, LineIsRedAndCutAtTheTopEdge)
{
    for (const double e : {3.9, 1.0, 4.0, 0.0, 3.5})
        form->AppendError(e);
    const QImage shot = form->Chart1->grab().toImage();
    const QRect plot = form->Chart1->plotArea();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == QColor(Qt::red)) {
                ++red;
                EXPECT_TRUE(plot.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(red, 0);
}

// The red pixels of an image, in device pixels.
std::vector<QPoint> RedPixels(const QImage& image)
{
    std::vector<QPoint> red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red))
                red.emplace_back(x, y);
    return red;
}

// The window as the screen shows it, with pixels written straight into the
// window's own buffer and with Qt painting them all: the chart at its place
// there, the whole of it or only the part asked for, at every scale factor
// the tests run at.
TEST_F(ChartTest, WindowShowsWhatQtPaints)
{
    const QRect all = form->Chart1->rect(), plot = form->Chart1->plotArea();
    const QRect part(plot.left() + 40, plot.top() + 10, 90, plot.height() / 2);
    const QRect axis(plot.left() + 25, plot.bottom() - 30, 150, 60);
    // 700 points, some above the plot, drawn whole; then 300 more, and only
    // `repainted` painted again with the pen asked for.
    const auto shot = [&](bool qtPenOnly, const QRegion& repainted) {
        std::mt19937 engine(3);
        std::uniform_real_distribution<double> error(0, 4.5);
        const auto add = [&](int from, int to) {
            for (int i = from; i < to; ++i)
                form->AppendError(i % 90 < 20 ? error(engine) : 1.2 + 0.4 * std::sin(i / 9.0));
        };
        form->Chart1->clear();
        add(0, 700);
        ImageTarget::setEnabled(false);
        form->Chart1->repaint(all);
        add(700, 1000);
        ImageTarget::setEnabled(!qtPenOnly);
        form->Chart1->repaint(repainted);
        ImageTarget::setEnabled(true);
        // The window's buffer itself, in device pixels.
        return form->backingStore()->handle()->toImage();
    };
    for (const auto& [name, region] : {std::pair{"whole chart", QRegion(all)}, std::pair{"a part", QRegion(part)},
                                       std::pair{"across the axis", QRegion(axis)},
                                       std::pair{"two parts", QRegion(part) + part.translated(120, 30)}}) {
        const QImage qts = shot(true, region);
        EXPECT_TRUE(shot(false, region) == qts) << name;
        int red = 0;
        for (int y = 0; y < qts.height(); ++y)
            for (int x = 0; x < qts.width(); ++x)
                red += qts.pixelColor(x, y) == QColor(Qt::red);
        EXPECT_GT(red, 200) << name;
    }
}

TEST_F(ChartTest, ZoomedChartShowsEveryVisiblePointAtEachPixelRatio)
{
    const ErrorSeries curve = CurveOf({"decay", 200'000, false});
    for (std::int64_t i = 0; i < curve.size(); ++i)
        form->AppendError(curve.at(i));
    form->Chart1->zoomAt(37.0, form->Chart1->plotArea().left() + 100);
    const VisibleRange& view = form->Chart1->visibleRange();
    ASSERT_FALSE(view.isFull());
    ASSERT_GT(view.first(), 0);
    ASSERT_LT(view.last(), curve.size() - 1);
    for (const qreal dpr : {1.0, 1.5, 2.0}) {
        QImage shot(form->Chart1->size() * dpr, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(dpr);
        form->Chart1->render(&shot);
        const QRect plot = ChartGeometry::devicePlotArea(form->Chart1->plotArea(), dpr);
        const QImage line = RenderLine(plot, dpr, EveryPointSegments(curve, view.first(), view.size(), plot));
        EXPECT_EQ(RedPixels(shot), RedPixels(line)) << "at ratio " << dpr;
    }
}

// Counts the paint events of the widgets it watches.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Frame after frame the chart paints again only what changed; what the
// window's buffer then holds is what painting the whole chart afresh gives,
// as points pour in, as the axis's numbers and grid lines move over a flat
// line, zoomed in and out.
TEST_F(ChartTest, PaintingOnlyWhatChangedShowsTheWholeFrame)
{
    PaintCounter counter;
    form->Chart1->installEventFilter(&counter);
    const auto compare = [&](const char* when) {
        QTest::qWait(40);  // past the next display frame
        EXPECT_TRUE(chartBufferShowsTheWholeChart()) << when;
    };
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> error(0, 3.5);
    int n = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i, ++n)
            form->AppendError(n < 3 ? 2.0 : std::exp(-n / 400.0) * 2 + 0.2 * error(engine));
    };
    add(1);
    compare("one point");
    // Once every pixel column has points, the line stays where it is, and
    // only the numbers under it and their grid lines move.
    for (const int count : {1500, 40, 97, 250, 600}) {
        for (int i = 0; i < count; ++i, ++n)
            form->AppendError(2.0);
        compare("a flat line");
    }
    for (int k = 0; k < 12; ++k) {
        add(k < 4 ? 1 : 37 * k);
        compare("points pouring in");
    }
    form->Chart1->zoomCentre(4);
    add(25);
    compare("zoomed in");
    form->Chart1->showAll();
    add(5);
    compare("shown whole again");
    EXPECT_GE(counter.paints, 21);
}

TEST_F(ChartTest, RepaintsAtMostOncePerFrameWhilePointsPourIn)
{
    PaintCounter counter;
    form->Chart1->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 2000; ++i) {
        form->AppendError(i % 4);
        QCoreApplication::processEvents();
    }
    QTest::qWait(40);
    EXPECT_EQ(points(), 2000);
    EXPECT_GE(counter.paints, 1);
    EXPECT_LE(counter.paints, clock.elapsed() / 16 + 2);
}

// A chart that has painted frame after frame through every kind of change
// shows what a chart built afresh in the same state shows, pixel for pixel,
// at each pixel ratio: nothing it keeps between frames goes stale.
TEST(ChartCacheTest, ShowsWhatAFreshChartShowsAfterEveryChange)
{
    for (const qreal dpr : {1.0, 2.0}) {
        ErrorChart chart(QStringLiteral("Chart1"), QRect(0, 0, 361, 233), nullptr);
        std::vector<double> points;
        QString separator = QStringLiteral(".");
        const auto add = [&](double y) {
            points.push_back(y);
            chart.append(y);
        };
        const struct {
            const char* change;
            std::function<void()> apply;
        } changes[] = {
            {"empty", [] {}},
            {"first point", [&] { add(1.0); }},
            {"a hundred points",
             [&] {
                 for (int i = 0; i < 100; ++i)
                     add(2.5 - i / 50.0);
             }},
            {"comma",
             [&] {
                 separator = QStringLiteral(",");
                 chart.setNumberFormat(NumberFormat(separator));
             }},
            {"resize", [&] { chart.resize(420, 300); }},
            {"cleared and refilled to the same count",
             [&] {
                 chart.clear();
                 points.clear();
                 for (int i = 0; i < 101; ++i)
                     add(0.5 + std::sin(i / 7.0));
             }},
            {"zoomed", [&] { chart.zoomCentre(4); }},
            {"point added while zoomed", [&] { add(3.0); }},
            {"bigger font",
             [&] {
                 QFont font = chart.font();
                 font.setPixelSize(17);
                 chart.setFont(font);
             }},
        };
        for (const auto& [change, apply] : changes) {
            apply();
            ErrorChart fresh(QStringLiteral("Chart1"), QRect(QPoint(0, 0), chart.size()), nullptr);
            fresh.setFont(chart.font());
            fresh.setNumberFormat(NumberFormat(separator));
            for (const double y : points)
                fresh.append(y);
            if (!chart.visibleRange().isFull())
                fresh.zoomCentre(4);
            EXPECT_TRUE(RenderChart(chart, dpr) == RenderChart(fresh, dpr)) << change << " at ratio " << dpr;
        }
    }
}

// Points that light no new pixel cost no repaint; one that does is shown.
TEST_F(ChartTest, RepaintsOnlyWhenAPointChangesThePicture)
{
    PaintCounter counter;
    for (int i = 0; i < 1500; ++i)
        form->AppendError(1.0);
    QTest::qWait(50);
    form->Chart1->installEventFilter(&counter);
    form->AppendError(1.0);
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 0);
    form->AppendError(2.0);
    EXPECT_TRUE(waitFor([&] { return counter.paints > 0; }));
}

// Nobody sees a hidden chart or a minimized window: points that come
// meanwhile cost no frame, and the chart catches up once it is back.
TEST_F(ChartTest, WorksOutNoFrameOffScreenAndCatchesUpWhenBack)
{
    ErrorChart& chart = *form->Chart1;
    const auto pourIn = [&] {
        for (int i = 0; i < 300; ++i) {
            form->AppendError(i % 4);
            QCoreApplication::processEvents();
        }
        QTest::qWait(50);
    };
    pourIn();
    for (const bool minimize : {false, true}) {
        if (minimize)
            form->showMinimized();
        else
            chart.hide();
        const std::int64_t before = chart.framesWorkedOut();
        pourIn();
        EXPECT_EQ(chart.framesWorkedOut(), before) << (minimize ? "minimized" : "hidden");
        if (minimize)
            form->showNormal();
        else
            chart.show();
        EXPECT_TRUE(waitFor([&] { return chart.framesWorkedOut() > before; })) << (minimize ? "minimized" : "hidden");
        QTest::qWait(50);
        EXPECT_LE(chart.framesWorkedOut(), before + 2) << (minimize ? "minimized" : "hidden");
    }
}

// Two charts of one model, as the main window's and a large view of it: both
// show its points, kept curves and axis mode live, each with a view of its
// own, and the one left works on when the other goes.
TEST(ChartViewsTest, TwoChartsShowOneModelEachWithItsOwnView)
{
    ErrorChart small(QStringLiteral("Chart1"), QRect(0, 0, 361, 233), nullptr);
    auto large =
        std::make_unique<ErrorChart>(QStringLiteral("Large"), QRect(0, 0, 722, 466), nullptr, small.sharedModel());
    for (int i = 0; i < 500; ++i)
        small.append(2.5 * std::exp(-i / 80.0));
    EXPECT_EQ(&large->series(), &small.series());
    EXPECT_EQ(large->visibleRange().count(), 500);
    large->keepCurve();
    large->setYAxisMode(YAxisMode::Log);
    EXPECT_EQ(small.keptCurves().size(), 1u);
    EXPECT_EQ(small.yAxisMode(), YAxisMode::Log);
    EXPECT_EQ(small.legendLines(), large->legendLines());
    EXPECT_EQ(small.yAxisLabels(), large->yAxisLabels());

    // Zoomed in, one follows the newest points; the other still shows them all.
    small.zoomCentre(8);
    small.showNewest();
    for (int i = 0; i < 10; ++i)
        large->append(0.01);
    EXPECT_EQ(small.visibleRange().last(), 509);
    EXPECT_FALSE(small.visibleRange().isFull());
    EXPECT_TRUE(large->visibleRange().isFull());
    EXPECT_EQ(large->visibleRange().count(), 510);
    EXPECT_NE(small.rangeText(), large->rangeText());
    const auto red = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == QColor(Qt::red).rgb();
        return n;
    };
    EXPECT_GT(red(large->grab().toImage()), red(small.grab().toImage())) << "the large view draws the same line longer";

    large.reset();
    small.append(0.005);
    small.clear();
    EXPECT_EQ(small.visibleRange().count(), 500) << "the kept curve of 500 points spans the view";
    EXPECT_TRUE(small.visibleRange().isFull());
}

}  // namespace
