// The error chart: a view of a chart model, one red line of error values against their running number.
#pragma once

#include "ui/chart/chart_frame.h"
#include "ui/chart/chart_layers.h"
#include "ui/chart/chart_layout.h"
#include "ui/core/chart_model.h"
#include "ui/core/chart_viewport.h"
#include "ui/widgets/next_frame.h"
#include "ui/widgets/number_format.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ChartEventMarks;
class CurveCopy;

// Draws the model's series on the vertical axis of the model's mode, the
// horizontal one spanning every point, or the stretch the user zoomed into.
// Only the M4 envelope of the visible points is drawn, one entry per device
// pixel column, so a frame costs the same at a thousand points and at a
// hundred million. Several charts can show one model, each with its own view.
class ErrorChart : public QWidget {
    Q_OBJECT
public:
    // A chart of a model of its own, or of `model` shared with other views.
    ErrorChart(const QString& objectName, const QRect& geometry, QWidget* parent,
               std::shared_ptr<ChartModel> model = {});
    ~ErrorChart() override;

    ChartModel& model() const { return *m_model; }
    const std::shared_ptr<ChartModel>& sharedModel() const { return m_model; }
    const ErrorSeries& series() const { return m_model->series(); }
    const QString& title() const { return m_title; }
    // Adds a point with X = the number of points so far, or removes them all;
    // either way every view of the model repaints at the next display frame.
    void append(double y) { m_model->append(y); }
    void clear() { m_model->clear(); }
    // Writes its numbers in `format` from now on.
    void setNumberFormat(const NumberFormat& format);
    const NumberFormat& numberFormat() const { return m_format; }

    // The points on screen; the full span unless the user zoomed.
    const VisibleRange& visibleRange() const { return m_viewport.range(); }
    // "puntos a – b de n" while zoomed in; empty on the full span.
    QString rangeText() const;
    // What a screen reader hears as the chart's description, composed when
    // it asks: the points, the latest value, the points on screen while
    // zoomed, the kept curves and the shown event marks.
    QString spokenDescription() const;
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

    // "Conservar la curva" keeps the points there are now, named by
    // `curveName`; "Quitar curvas" gives up every kept one.
    void keepCurve() { m_model->keepCurve(); }
    void removeKeptCurves() { m_model->removeKeptCurves(); }
    const KeptCurves& keptCurves() const { return m_model->keptCurves(); }
    // What the live curve is made of now ("BP 0,50 · 1 ms"): the window tells the model.
    void setCurveName(std::function<QString()> name);
    QString curveName() const { return QString::fromStdString(m_model->curveName()); }
    // What the live curve's points stand for now, epochs or generations: the
    // window tells; the legend and the description count crossings in it.
    void setCurveUnit(std::function<CurveUnit()> unit) { m_model->setCurveUnit(std::move(unit)); }
    CurveUnit curveUnit() const { return m_model->curveUnit(); }
    void setCrossingThreshold(double threshold) { m_model->setCrossingThreshold(threshold); }
    double crossingThreshold() const { return m_model->crossingThreshold(); }
    bool showsCrossings() const { return m_model->showsCrossings(); }
    std::int64_t liveCrossing() const { return m_model->liveCrossing(); }
    // The legend's lines as drawn: the live curve, then the kept ones; empty
    // while it is not shown.
    QStringList legendLines() const;
    // The vertical axis, one of YAxisModes().
    void setYAxisMode(YAxisMode mode) { m_model->setYAxisMode(mode); }
    YAxisMode yAxisMode() const { return m_model->yAxisMode(); }
    // The vertical scale of the points in view now, and its labels from the bottom up.
    YScale yScale() const { return m_viewport.scale(); }
    QStringList yAxisLabels() const;

    // Copying out (in chart_copy.cpp): the chart as drawn as an image, and
    // every curve as tab-separated text, worked out a slice per event loop
    // turn so that the window keeps drawing.
    void copyImage();
    // The chart as drawn now as an SVG document: its lines as polylines, its
    // texts as texts (in chart_svg.cpp).
    QByteArray svgPicture() const;
    // "Copiar imagen" paints the chart at this many times its device pixels,
    // or larger, as large as fits the size setCopySize() asks for; never past
    // kCopyMaxSide device pixels on its longer side.
    static constexpr int kCopyScale = 3;
    static constexpr int kCopyMaxSide = 8192;
    // The size in device pixels a copied picture should reach, such as the
    // large view's: the window tells; none by default.
    void setCopySize(std::function<QSize()> size) { m_copySize = std::move(size); }
    // How many device pixels a copied picture has for each of the chart's logical ones.
    qreal copyRatio() const;
    void copyData();
    bool isCopyingData() const;

    // "Leyenda": the legend's corner of the plot or none, each view its own.
    void setLegendCorner(LegendCorner corner);
    LegendCorner legendCorner() const { return m_layers.legendCorner(); }
    // Where the legend was last drawn; empty while none is.
    QRect legendArea() const { return m_layers.legendArea(); }
    // The pixel size of the range text and the legend, larger in a view for a room.
    void setSmallTextPixels(int pixels);
    int smallTextPixels() const { return m_layers.smallTextPixels(); }
    // "Ampliar gráfica": what the menu entry does; a chart without it has no such entry.
    void setEnlarge(std::function<void()> enlarge) { m_enlarge = std::move(enlarge); }
    bool canEnlarge() const { return static_cast<bool>(m_enlarge); }
    void enlarge()
    {
        if (m_enlarge)
            m_enlarge();
    }

    // Where the plot, the title and the values go at the chart's size, font and separator.
    ChartGeometry geometry() const;
    // The area inside the axes, in the widget's coordinates.
    QRect plotArea() const { return geometry().plot(); }
    // The marks of what changed the run, drawn over the plot while shown.
    ChartEventMarks* eventMarks() const { return m_eventMarks; }
    // How many frames were worked out so far: what tests and benchmarks count.
    std::int64_t framesWorkedOut() const { return m_frames.workedOut(); }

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
    // What the model's change means for this view.
    void modelChanged(ChartModel::Change change);
    void scheduleRepaint();
    // Whether anyone can see the chart: shown, in a window that is not minimized.
    bool isOnScreen() const;
    // A frame put off while off screen is worked out at the next display frame.
    void catchUp();
    void showFrame();
    void viewChanged();
    // What goes into a frame of the view now, at device pixel ratio dpr.
    ChartFrameInputs frameInputs(qreal dpr);
    // The layout fitted to the chart's size, font and labels now.
    const ChartGeometry& fittedGeometry();

    std::shared_ptr<ChartModel> m_model;
    ChartViewport m_viewport;
    ChartEventMarks* m_eventMarks = nullptr;
    QString m_title = QStringLiteral("Error Abs por iteración (4 ejemplos)");
    NumberFormat m_format;
    NextFrame m_nextFrame{[this] { showFrame(); }};  // at most one repaint per display frame
    ChartLayout m_layout;                            // the geometry and the horizontal axis' texts
    ChartFrames m_frames;                            // the frame on screen and the next one
    ChartLayers m_layers;                            // the pictures kept from frame to frame
    std::function<void()> m_enlarge;
    std::function<QSize()> m_copySize;
    CurveCopy* m_copy = nullptr;
    bool m_paintingCopy = false;    // "Copiar imagen" paints the chart without its focus frame
    std::optional<double> m_dragX;  // where the last drag step left the cursor, while dragging
};
