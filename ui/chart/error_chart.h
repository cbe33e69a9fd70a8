// The error chart: one red line of error values against their running number.
#pragma once

#include "ui/chart/chart_axes.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/kept_curves.h"
#include "ui/chart/layer_cache.h"
#include "ui/core/crossing.h"
#include "ui/core/error_series.h"
#include "ui/core/visible_range.h"
#include "ui/core/y_scale.h"
#include "ui/widgets/next_frame.h"
#include "ui/widgets/number_format.h"

#include <QByteArray>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ChartEventMarks;
class CurveCopy;

// Draws its series with the vertical axis fixed at 0 to 3 and the horizontal
// one spanning every point, or the stretch the user zoomed into. Only the M4
// envelope of the visible points is drawn, one entry per device pixel column,
// so a frame costs the same at a thousand points and at a hundred million.
class ErrorChart : public QWidget {
    Q_OBJECT
public:
    ErrorChart(const QString& objectName, const QRect& geometry, QWidget* parent);

    const ErrorSeries& series() const { return m_series; }
    const QString& title() const { return m_title; }
    // Adds a point with X = the number of points so far, or removes them all;
    // either way the chart repaints at the next display frame.
    void append(double y);
    void clear();
    // Writes its numbers in `format` from now on.
    void setNumberFormat(const NumberFormat& format);
    const NumberFormat& numberFormat() const { return m_format; }

    // The points on screen; the full span unless the user zoomed.
    const VisibleRange& visibleRange() const { return m_range; }
    // "puntos a – b de n" while zoomed in, a and b numbered from 0 as on the axis; empty on the full span.
    QString rangeText() const;
    // View commands: zoom by `factor` (above 1 in) keeping the point under
    // widget column `x` in place, or around the middle of the plot; pan by a
    // fraction of the visible span; back to every point; to the newest ones.
    void zoomAt(double factor, double x);
    void zoomCentre(double factor);
    void panBySpan(double fraction);
    void showAll();
    void showNewest();

    // The hover text at `pos`: the point drawn in that pixel column nearest to
    // it, and the spread of the column when it holds several; O(log n).
    // With curves kept, of the curve drawn nearest the cursor, named first.
    QString pointToolTip(QPoint pos) const;

    // Curves kept for comparison (in error_chart_curves.cpp). "Conservar la
    // curva" keeps the points there are now, named by `curveName`; "Quitar
    // curvas" gives up every kept one. A clear of the live series keeps them.
    void keepCurve();
    void removeKeptCurves();
    const KeptCurves& keptCurves() const { return m_kept; }
    // What the live curve is made of now ("BP 0,50 · 1 ms"): the window tells.
    void setCurveName(std::function<QString()> name) { m_curveName = std::move(name); }
    QString curveName() const;
    // What the live curve's points stand for now, epochs or generations: the
    // window tells; the legend and the description count crossings in it.
    void setCurveUnit(std::function<CurveUnit()> unit) { m_curveUnit = std::move(unit); }
    CurveUnit curveUnit() const { return m_curveUnit ? m_curveUnit() : CurveUnit::None; }
    // Each curve's first point below the threshold is marked and told in the
    // legend, once a curve is kept or the user picked a threshold.
    void setCrossingThreshold(double threshold);
    double crossingThreshold() const { return m_threshold; }
    bool showsCrossings() const { return m_thresholdPicked || !m_kept.empty(); }
    // The live curve's first point below the threshold, or -1.
    std::int64_t liveCrossing() const;
    // The legend's lines as drawn: the live curve, then the kept ones; empty
    // while it is not shown.
    QStringList legendLines() const;
    // The vertical axis: fixed at 0 to 3 (at start), fitted to the points in
    // view, or logarithmic.
    void setYAxisMode(YAxisMode mode);
    YAxisMode yAxisMode() const { return m_yMode; }
    // The vertical scale of the points in view now, and its labels from the bottom up.
    YScale yScale() const;
    QStringList yAxisLabels() const { return yLabelsOf(yScale()); }

    // Copying out (in chart_copy.cpp): the chart as drawn as an image, and
    // every curve as tab-separated text, worked out a slice per event loop
    // turn so that the window keeps drawing.
    void copyImage();
    // The chart as drawn now as an SVG document: its lines as polylines, its
    // texts as texts (in chart_svg.cpp).
    QByteArray svgPicture() const;
    // "Copiar imagen" paints the chart at this many times its device pixels.
    static constexpr int kCopyScale = 3;
    void copyData();
    bool isCopyingData() const;

    // Where the plot, the title and the values go at the chart's size, font and separator.
    const ChartGeometry& geometry() const;
    // The area inside the axes, in the widget's coordinates.
    QRect plotArea() const { return geometry().plot(); }
    // The marks of what changed the run, drawn over the plot while shown.
    ChartEventMarks* eventMarks() const { return m_eventMarks; }
    // Writes what screen readers hear of the chart again, now.
    void refreshDescription() { describe(); }
    // How many frames were worked out so far: what tests and benchmarks count.
    std::int64_t framesWorkedOut() const { return m_framesWorkedOut; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The user's view commands, in error_chart_input.cpp: the wheel over the
    // plot or + and - zoom by the same step, a drag or the arrows pan, a
    // double-click or Home shows every point and End the newest ones.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The chart's own menu, built by ChartMenu (chart_menu.cpp).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What a frame draws over the backdrop, and the view it was worked out
    // for: a frame that draws the same as the one on screen needs no repaint.
    struct Frame {
        std::int64_t first = 0, count = 0, clears = 0;
        std::int64_t live = 0;      // live points up to the view's end
        std::int64_t overlays = 0;  // m_overlays when worked out
        QRect device;               // the plot in device pixels
        QList<QLine> segments;
        std::vector<std::uint64_t> columnPrints;  // of the segments, a device column each
        std::optional<QPoint> lonePoint;          // the only point in view, in device pixels
        std::vector<XLabel> xLabels;
        QString rangeText;
        YScale scale = YScale::fixed();
        QStringList yLabels;
        std::size_t kept = 0;  // kept curves, drawn from the view alone: same view, same lines
        QStringList legend;    // with the crossings the marks show
        bool valid = false;
        bool drawsAs(const Frame& other) const
        {
            return valid && other.valid && device == other.device && segments == other.segments
                && lonePoint == other.lonePoint && xLabels == other.xLabels && rangeText == other.rangeText
                && scale == other.scale && yLabels == other.yLabels && kept == other.kept
                && (kept == 0 || (first == other.first && count == other.count)) && legend == other.legend;
        }
    };

    void scheduleRepaint();
    // Whether anyone can see the chart: shown, in a window that is not minimized.
    bool isOnScreen() const;
    // A frame put off while off screen is worked out at the next display frame.
    void catchUp();
    void showFrame();
    void viewChanged();
    // What differs on screen from the frame before to the one now: the part
    // of the chart to paint again.
    QRegion changedArea(const Frame& before, const Frame& now) const;
    // Whether, from `before` to `now`, only the line and the horizontal
    // axis can have changed: nothing else drawn moves with the points.
    bool onlyLineAndAxisMoved(const Frame& before, const Frame& now) const;
    // One rectangle round the plot's columns whose line pixels or grid lines
    // differ, and the axis's numbers that moved, in logical pixels.
    QRect changedColumns(const Frame& before, const Frame& now) const;
    void describe();
    QString number(double v) const;
    // Works out the frame of the current view at device pixel ratio dpr into `frame`.
    void frameAt(qreal dpr, Frame& frame) const;
    // Whether the frame on screen was worked out for the points in view now, at ratio dpr.
    bool isShownView(qreal dpr) const;
    // Background, title and vertical axis: the parts that only a resize, a
    // font, palette or separator change alters.
    void drawBackdrop(QPainter& painter) const;
    void drawRangeText(QPainter& painter, const QRect& plot, const QString& text) const;
    void drawFocusFrame(QPainter& painter) const;
    // The real X under widget column x.
    double positionAt(double x) const;
    // Kept curves, crossings and the vertical scale (error_chart_curves.cpp).
    // The points of the full span: the live ones or the longest kept curve.
    std::int64_t spanCount() const;
    void overlaysChanged();
    // The scale, labels, kept lines, marks and legend of the view into `frame`.
    void overlaysAt(Frame& frame) const;
    QStringList yLabelsOf(const YScale& scale) const;
    // The kept curves and the legend are drawn into pictures of their own,
    // kept while the view, the curves and the texts stay as they are.
    void drawKeptLines(QPainter& painter, qreal dpr, const Frame& frame);
    // The threshold as a thin dashed line across the plot, under the curves,
    // while crossings are shown.
    void drawThreshold(QPainter& painter, qreal dpr, const Frame& frame) const;
    void drawCrossings(QPainter& painter, qreal dpr, const Frame& frame) const;
    void drawLegend(QPainter& painter, qreal dpr, const Frame& frame);
    // What a screen reader hears of the kept curves and crossings, after the points.
    QString curvesDescription() const;
    // The curve drawn nearest `pos`: -1 for the live one, else the kept one's index.
    int curveAt(QPoint pos) const;
    QString pointToolTip(const ErrorSeries& series, QPoint pos) const;

    ErrorSeries m_series;
    ChartEventMarks* m_eventMarks = nullptr;
    QString m_title = QStringLiteral("Error Abs por iteración (4 ejemplos)");
    NumberFormat m_format;
    NextFrame m_nextFrame{[this] { showFrame(); }};  // at most one repaint per display frame
    QTimer m_describeTimer;                          // what screen readers hear follows new points once a second
    VisibleRange m_range;
    std::int64_t m_clears = 0;  // how often the series was cleared: tells equal-sized series apart
    Frame m_shown;              // what the screen shows, or will at the pending repaint
    Frame m_next;               // the frame being worked out; its storage is reused
    LayerCache m_backdrop;
    // Measured at the first use after a resize or a font or separator change.
    mutable ChartGeometry m_geometry;
    // The horizontal axis' numbers, shaped once while frames keep showing them.
    mutable XLabelTexts m_xTexts;
    XTickMarks m_xMarks;
    mutable std::int64_t m_framesWorkedOut = 0;
    bool m_framePutOff = false;  // points came while nobody could see them
    KeptCurves m_kept;
    std::function<QString()> m_curveName;
    std::function<CurveUnit()> m_curveUnit;
    double m_threshold = 0.1;
    bool m_thresholdPicked = false;
    mutable Crossing m_liveCrossing{0.1};
    YAxisMode m_yMode = YAxisMode::Fixed;
    mutable int m_yLabelWidth = 0;             // the widest label of a fitted or logarithmic axis so far
    YScale m_backdropScale = YScale::fixed();  // the vertical axis the backdrop shows
    QStringList m_backdropLabels;
    std::int64_t m_overlays = 0;  // counts changes of kept curves, threshold and axis
    // What the kept curves' picture shows: their lines over the plot in device pixels.
    struct KeptPicture {
        std::int64_t first = -1, count = 0, overlays = -1;
        QRect device;
        YScale scale = YScale::fixed();
        bool operator==(const KeptPicture&) const = default;
    };
    KeptPicture m_keptPictureOf;
    QImage m_keptPicture;
    // The legend's picture, its texts and where it goes in device pixels.
    QStringList m_legendPictureOf;
    QRect m_legendPlace;
    qreal m_legendDpr = 0;
    QImage m_legendPicture;
    CurveCopy* m_copy = nullptr;
    bool m_paintingCopy = false;  // "Copiar imagen" paints the chart without its focus frame
    bool m_dragging = false;
    double m_dragX = 0.0;  // where the last drag step left the cursor
};
