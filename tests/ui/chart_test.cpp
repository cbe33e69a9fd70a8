// The error chart: its points, its drawing from the envelope, its repaints.
#include "form_fixture.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <ostream>
#include <random>

namespace {

// The line alone, from the given segments.
QImage RenderLine(const QRect& plot, const QList<QLine>& segments)
{
    QImage image(plot.right() + 20, plot.bottom() + 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    ErrorChart::drawSegments(painter, plot, segments);
    return image;
}

// The line through every point of the series, each where the chart places it.
QList<QLine> EveryPointSegments(const ErrorSeries& series, const QRect& plot)
{
    const PlotColumns columns(series.size(), plot.width());
    const auto at = [&](std::int64_t i) {
        return QPoint(plot.left() + columns.columnOf(i), ErrorChart::rowOf(series.at(i), plot));
    };
    QList<QLine> segments;
    for (std::int64_t i = 1; i < series.size(); ++i)
        segments.append(QLine(at(i - 1), at(i)));
    return segments;
}

struct CurveCase {
    const char* name;
    std::int64_t n;
    bool random;  // random errors in [0, 4], else a decaying training curve
};

// A failing case names itself instead of dumping its bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class EnvelopeDrawing : public testing::TestWithParam<CurveCase> {};

TEST_P(EnvelopeDrawing, LightsTheSamePixelsAsEveryPoint)
{
    const CurveCase c = GetParam();
    std::mt19937 engine(42);
    std::uniform_real_distribution<double> noise(0, 1);
    ErrorSeries series;
    for (std::int64_t i = 0; i < c.n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(c.n);
        series.append(c.random ? 4 * noise(engine) : 3.4 * std::exp(-6 * t) + 0.2 * noise(engine) * (1 - t));
    }
    for (const QRect plot : {QRect(37, 25, 300, 180), QRect(10, 10, 301, 97)}) {
        const QList<QLine> envelope = ErrorChart::envelopeSegments(series, plot);
        EXPECT_LE(envelope.size(), 2 * plot.width());
        const QImage fromEnvelope = RenderLine(plot, envelope);
        const QImage fromEveryPoint = RenderLine(plot, EveryPointSegments(series, plot));
        EXPECT_TRUE(fromEnvelope == fromEveryPoint) << c.name << " in a plot " << plot.width() << " wide";
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, EnvelopeDrawing,
                         testing::Values(CurveCase{"random1e4", 10000, true},
                                         CurveCase{"random1e5", 100000, true},
                                         CurveCase{"decay1e4", 10000, false},
                                         CurveCase{"decay1e5", 100000, false},
                                         CurveCase{"fewerThanColumns", 120, true},
                                         CurveCase{"twoPoints", 2, false},
                                         CurveCase{"onePoint", 1, false}),
                         [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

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

TEST_F(ChartTest, RepaintsAtMostOncePerFrameWhilePointsPourIn)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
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

} // namespace
