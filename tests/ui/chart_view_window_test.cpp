// Zoom, pan and follow on the chart, driven as a user would: the wheel over
// the plot, a drag, a double-click, the keys with the chart focused.
#include "form_fixture.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QWheelEvent>

namespace {

// Drives the chart with synthetic wheel, mouse and key events, then compares the visible range,
// the caption and the tooltip with values worked out from the point count. Points are numbered
// from 0, so n points span n - 1, and one wheel notch or Plus key divides that span by 1.25. Each
// test fills the series first, since the expected spans derive from its size, and reads the range
// again after every event.
class ChartViewTest : public FormTest {
protected:
    // Appends n points that cycle through 0, 1/3 ... 2. The cycle restarts at 0 on every call, so
    // the value of point i follows from i alone only after a single fill of an empty chart.
    void fill(std::int64_t n)
    {
        for (std::int64_t i = 0; i < n; ++i)
            form->AppendError(static_cast<double>(i % 7) / 3);
    }

    // Hands out a reference, so each call sees the range as it is now; a test that needs an
    // earlier value must copy it out before the next event.
    const VisibleRange& view() const { return form->Chart1->visibleRange(); }

    // The real X the chart shows at widget column x.
    double positionAt(int x) const
    {
        const QRect plot = form->Chart1->plotArea();
        // Dividing by width - 1 puts the left column exactly on firstX and the right one on firstX
        // + span, because QRect::right() is left + width - 1.
        return view().firstX() + static_cast<double>(x - plot.left()) / (plot.width() - 1) * view().span();
    }

    void wheel(QPoint at, int delta)
    {
        // The delta goes in as the angle delta, in eighths of a degree, where 120 is one notch;
        // the pixel delta stays null.
        QWheelEvent event(at, form->Chart1->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form->Chart1, &event);
    }

    void key(Qt::Key k) { QTest::keyClick(form->Chart1, k); }
};

TEST_F(ChartViewTest, WheelZoomsAroundTheCursorAndDoubleClickShowsAll)
{
    fill(100'001);
    const QRect plot = form->Chart1->plotArea();
    // A quarter of the way across rather than the centre, so that a zoom that ignored the cursor
    // and kept the middle fixed would fail the check below.
    const QPoint at(plot.left() + plot.width() / 4, plot.center().y());
    const double under = positionAt(at.x());
    wheel(at, 120);
    EXPECT_FALSE(view().isFull());
    EXPECT_NEAR(view().span(), 100'000 / 1.25, 1e-6);
    EXPECT_NEAR(positionAt(at.x()), under, 1e-6) << "the point under the cursor stays put";

    // A high-resolution wheel's eighths of a notch add up to the same notch.
    const double span = view().span();
    // Eight events of 15 make 120, one notch: the span goes from 80 000 to 64 000.
    for (int k = 0; k < 8; ++k)
        wheel(at, 15);
    EXPECT_NEAR(view().span(), span / 1.25, 1e-6);
    EXPECT_NEAR(positionAt(at.x()), under, 1e-6);

    // Outside the plot (over the title) the wheel does nothing.
    const double before = view().span();
    wheel(QPoint(plot.center().x(), 2), 120);
    EXPECT_EQ(view().span(), before);

    wheel(at, -120 * 4);
    QTest::mouseDClick(form->Chart1, Qt::LeftButton, Qt::NoModifier, plot.center());
    EXPECT_TRUE(view().isFull());
    EXPECT_EQ(form->Chart1->rangeText(), QString());
}

// Zoomed in, the caption names the first and last points in view by the
// numbers the readout gives them at the plot's edges: both count from 0.
TEST_F(ChartViewTest, ZoomCaptionNumbersThePointsAsTheReadoutDoes)
{
    fill(1000);
    const QRect plot = form->Chart1->plotArea();
    wheel(QPoint(plot.left() + plot.width() / 3, plot.center().y()), 120 * 12);
    // With everything in view the caption is empty, so there would be no numbers to compare.
    ASSERT_FALSE(view().isFull());
    const QString caption = form->Chart1->rangeText();
    const QRegularExpressionMatch parts =
        QRegularExpression(QStringLiteral("^puntos (\\d+) – (\\d+) de 1000$")).match(caption);
    ASSERT_TRUE(parts.hasMatch()) << caption.toStdString();
    const auto readout = [&](int x) {
        // Cuts the tooltip's first line at its comma: "X = 12, Y = 1.667" gives "X = 12".
        return form->Chart1->pointToolTip(QPoint(x, plot.center().y())).section(u'\n', 0, 0).section(u',', 0, 0);
    };
    EXPECT_EQ(readout(plot.left()), QStringLiteral("X = ") + parts.captured(1));
    EXPECT_EQ(readout(plot.right()), QStringLiteral("X = ") + parts.captured(2));
    EXPECT_EQ(parts.captured(1).toLongLong(), view().first());
    EXPECT_EQ(parts.captured(2).toLongLong(), view().last());
}

TEST_F(ChartViewTest, DragPansTheLineWithTheCursor)
{
    fill(10'001);
    const QRect plot = form->Chart1->plotArea();
    wheel(plot.center(), 120 * 10);
    const std::int64_t first = view().first();
    // Taken before the drag, to turn its 50 pixels into points.
    const double pointsPerPixel = view().span() / (plot.width() - 1);
    QTest::mousePress(form->Chart1, Qt::LeftButton, Qt::NoModifier, plot.center());
    QTest::mouseMove(form->Chart1, plot.center() + QPoint(25, 0));
    QTest::mouseMove(form->Chart1, plot.center() + QPoint(50, 3));
    QTest::mouseRelease(form->Chart1, Qt::LeftButton, Qt::NoModifier, plot.center() + QPoint(50, 3));
    // Dragging right brings earlier points in, so first() falls. Only the final offset of 50
    // counts, not 25 + 50, and the tolerance of one point allows for first() being a whole number.
    EXPECT_NEAR(static_cast<double>(view().first()), first - 50 * pointsPerPixel, 1.0);

    // A move without the button held pans nothing.
    const std::int64_t after = view().first();
    QTest::mouseMove(form->Chart1, plot.center() - QPoint(80, 0));
    EXPECT_EQ(view().first(), after);
}

TEST_F(ChartViewTest, KeysWorkWhileTheChartHasTheFocus)
{
    fill(10'001);
    form->activateWindow();
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_Plus);
    EXPECT_TRUE(view().isFull()) << "a key meant for another control leaves the chart alone";

    form->Chart1->setFocus();
    ASSERT_TRUE(form->Chart1->hasFocus());
    key(Qt::Key_Plus);
    EXPECT_NEAR(view().span(), 10'000 / 1.25, 1e-6);
    // The view is now 1 000 to 9 000, which leaves room on both sides for the steps of 800 below:
    // Left to 200, then two Rights to 1 800.
    EXPECT_NEAR(view().firstX() + view().span() / 2, 5'000, 1e-6) << "around the centre";
    const double span = view().span();
    const double firstX = view().firstX();
    key(Qt::Key_Left);
    EXPECT_NEAR(view().firstX(), firstX - span / 10, 1e-6);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_NEAR(view().firstX(), firstX + span / 10, 1e-6);
    key(Qt::Key_Home);
    EXPECT_TRUE(view().isFull());

    for (int k = 0; k < 3; ++k)
        key(Qt::Key_Plus);
    key(Qt::Key_Minus);
    EXPECT_NEAR(view().span(), 10'000 / 1.25 / 1.25, 1e-6);
    key(Qt::Key_Home);
    key(Qt::Key_Plus);
    // Moves the view off its centred place first; End must then reach the last point without
    // changing the span.
    key(Qt::Key_Left);
    key(Qt::Key_End);
    EXPECT_EQ(view().last(), 10'000);
    EXPECT_NEAR(view().span(), 10'000 / 1.25, 1e-6);
}

// The keys are the chart's own: a chart on its own, outside the window, takes them too.
TEST(ChartKeysTest, AChartOnItsOwnTakesItsKeysAndLeavesOthers)
{
    ErrorChart chart(QStringLiteral("Chart1"), QRect(0, 0, 361, 233), nullptr);
    for (int i = 0; i <= 10'000; ++i)
        chart.append(static_cast<double>(i % 7) / 3);
    const VisibleRange& view = chart.visibleRange();
    QTest::keyClick(&chart, Qt::Key_Plus);
    EXPECT_NEAR(view.span(), 10'000 / 1.25, 1e-6);
    const double firstX = view.firstX();
    QTest::keyClick(&chart, Qt::Key_Left);
    EXPECT_NEAR(view.firstX(), firstX - view.span() / 10, 1e-6);
    QTest::keyClick(&chart, Qt::Key_End);
    EXPECT_EQ(view.last(), 10'000);
    // After End the view is 2 000 to 10 000. Widening it about its centre would give 1 000 to 11
    // 000, so it has to be shifted back inside the series to show all of it.
    QTest::keyClick(&chart, Qt::Key_Minus);
    EXPECT_TRUE(view.isFull());
    QTest::keyClick(&chart, Qt::Key_Plus);
    QTest::keyClick(&chart, Qt::Key_Home);
    EXPECT_TRUE(view.isFull());

    // Built by hand because QTest::keyClick does not give back the event, whose accepted flag is
    // what is checked.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&chart, &other);
    EXPECT_FALSE(other.isAccepted()) << "a key the chart has no use for goes on to its parent";
}

TEST_F(ChartViewTest, ZoomedViewFollowsOrStaysAndClearingShowsAll)
{
    fill(3'400'000);
    form->Chart1->setFocus();
    for (int k = 0; k < 30; ++k)
        key(Qt::Key_Plus);
    key(Qt::Key_End);
    // The view now ends at the last point, so appending must slide it along at the same size.
    const std::int64_t size = view().size();
    fill(1000);
    EXPECT_EQ(view().last(), 3'400'999);
    EXPECT_EQ(view().size(), size);

    // A tenth of the span to the left takes the last point out of view, and from then on new
    // points must leave the range alone.
    key(Qt::Key_Left);
    const std::int64_t first = view().first(), last = view().last();
    fill(1000);
    EXPECT_EQ(view().first(), first);
    EXPECT_EQ(view().last(), last);
    // Groups digits with spaces, as the caption does: 3402000 becomes "3 402 000".
    const auto grouped = [](std::int64_t v) {
        return QLocale(QLocale::English).toString(v).replace(QLatin1Char(','), QLatin1Char(' '));
    };
    EXPECT_EQ(form->Chart1->rangeText(),
              QStringLiteral("puntos %1 – %2 de 3 402 000").arg(grouped(first), grouped(last)));

    click(form->Button1);
    EXPECT_TRUE(view().isFull());
    EXPECT_EQ(points(), 0);
    // Button1 left no points, and Plus needs some to zoom into before Button2 is tried.
    fill(20);
    key(Qt::Key_Plus);
    click(form->Button2);
    EXPECT_TRUE(view().isFull());
}

TEST_F(ChartViewTest, PointToolTipNamesTheVisiblePoints)
{
    fill(1'000'000);
    form->Chart1->setFocus();
    // Sixty steps would shrink the span of 999 999 to about 1.5, so the lower limit has to stop
    // them.
    for (int k = 0; k < 60; ++k)
        key(Qt::Key_Plus);  // down to the narrowest view
    ASSERT_EQ(view().size(), VisibleRange::kMinPoints);
    const QRect plot = form->Chart1->plotArea();
    const auto tip = [&](std::int64_t i) {
        const QString number = QLocale(QLocale::English).toString(i).replace(QLatin1Char(','), QLatin1Char(' '));
        // Recomputes Y from the index, which holds because one fill made the whole series: point 5
        // reads "X = 5, Y = 1.667".
        return QStringLiteral("X = %1, Y = %2").arg(number).arg(static_cast<double>(i % 7) / 3, 0, 'f', 3);
    };
    EXPECT_EQ(form->Chart1->pointToolTip(QPoint(plot.left(), plot.center().y())), tip(view().first()));
    EXPECT_EQ(form->Chart1->pointToolTip(QPoint(plot.right(), plot.center().y())), tip(view().last()));

    // A few thousand points a column: the column's spread is told as well.
    key(Qt::Key_Home);
    // From the full view, five steps leave a span of about 327 680, far more points than the plot
    // has columns.
    for (int k = 0; k < 5; ++k)
        key(Qt::Key_Plus);
    const QString crowded = form->Chart1->pointToolTip(plot.center());
    EXPECT_NE(crowded.indexOf(QStringLiteral("Esta columna")), -1) << crowded.toStdString();
}

}  // namespace
