// The error chart's layers, painted in order over one another, and the
// pictures of them kept while what they show stays the same.
#pragma once

#include "ui/chart/chart_axes.h"
#include "ui/chart/chart_frame.h"
#include "ui/chart/chart_style.h"
#include "ui/chart/qt_shortcuts/layer_cache.h"
#include "ui/core/y_scale.h"

#include <QImage>
#include <QRect>
#include <QStringList>

#include <cstdint>

class ChartGeometry;
class ChartModel;
class QPainter;
class QPalette;

// Where the legend goes in the plot, or that it is not drawn at all.
enum class LegendCorner { TopRight, TopLeft, BottomLeft, BottomRight, Hidden };

// What a chart's layers are painted with, besides the frame.
struct ChartPaint {
    QPainter& painter;
    qreal dpr;
    const ChartGeometry& geometry;
    const QPalette& palette;
    const QFont& font;
};

// Paints a frame of the chart: the backdrop (background, title, vertical
// axis), the horizontal axis, the threshold, the kept curves, the line, the crossings, the
// range text, the legend and the focus frame. The backdrop, the kept curves
// and the legend are pictures kept in device pixels while the view, the
// curves and the texts stay as they are; laid on unscaled, they light exactly
// the pixels drawing them again would.
class ChartLayers {
public:
    void paint(const ChartPaint& at, const ChartFrame& frame, ChartModel& model, XLabelTexts& xTexts,
               const QString& title, bool focused);
    // After a font, palette or separator change: the backdrop is painted afresh.
    void invalidate() { m_backdrop.invalidate(); }
    // The legend's corner of the plot, top right unless chosen otherwise.
    void setLegendCorner(LegendCorner corner) { m_legendCorner = corner; }
    LegendCorner legendCorner() const { return m_legendCorner; }
    // The pixel size of the range text and the legend.
    void setSmallTextPixels(int pixels) { m_smallTextPixels = pixels; }
    int smallTextPixels() const { return m_smallTextPixels; }
    // Where the legend was last drawn, in logical pixels; empty while none is.
    QRect legendArea() const { return m_legendArea; }
    // The range text's and the legend's font: the chart's own at the small pixel size.
    QFont smallFont(const QFont& font) const;

    // The legend of `texts` laid out in `plot` in logical pixels, in the
    // corner chosen, under the range text when it has one: its lines
    // elided to fit, its box, and where each line's sample and text go.
    struct LegendLayout {
        QStringList lines;
        QRect box;
        int pad = 0, swatch = 0, lineHeight = 0;
        // Line k's top, the left of its sample and of its text, relative to the box.
        int lineTop(qsizetype k) const { return pad + static_cast<int>(k) * lineHeight; }
        int swatchLeft() const { return pad; }
        int textLeft() const { return pad + swatch + 4; }
    };
    LegendLayout legendLayout(const QStringList& texts, const QRect& plot, bool rangeText, const QFont& font) const;

private:
    void drawBackdrop(QPainter& painter, const ChartPaint& at, const QString& title) const;
    // The threshold as a thin dashed line across the plot, under the curves,
    // while crossings are shown.
    static void drawThreshold(const ChartPaint& at, const ChartFrame& frame, const ChartModel& model);
    void drawKeptLines(const ChartPaint& at, const ChartFrame& frame, const ChartModel& model);
    static void drawCrossings(const ChartPaint& at, const ChartFrame& frame, ChartModel& model);
    void drawRangeText(const ChartPaint& at, const QString& text) const;
    void drawLegend(const ChartPaint& at, const ChartFrame& frame, const ChartModel& model);
    static void drawFocusFrame(const ChartPaint& at, QSize size);

    LayerCache m_backdrop;
    YScale m_backdropScale = YScale::fixed();  // the vertical axis the backdrop shows
    QStringList m_backdropLabels;
    // What the kept curves' picture shows: their lines over the plot in device pixels.
    struct KeptPicture {
        std::int64_t first = -1, count = 0, overlays = -1;
        QRect device;
        YScale scale = YScale::fixed();
        bool operator==(const KeptPicture&) const = default;
    };
    KeptPicture m_keptPictureOf;
    QImage m_keptPicture;
    LegendCorner m_legendCorner = LegendCorner::TopRight;
    int m_smallTextPixels = ChartStyle::kRangeTextPixels;
    QRect m_legendArea;
    // The legend's picture, its texts and where it goes in device pixels.
    // What the legend's picture was drawn for, besides its lines.
    struct LegendKey {
        bool rangeText = false;
        QRect plot;
        LegendCorner corner = LegendCorner::TopRight;
        int smallTextPixels = 0;
        qreal dpr = 0;
        bool operator==(const LegendKey&) const = default;
    };
    QStringList m_legendPictureOf;
    LegendKey m_legendKey;
    QRect m_legendPlace;
    QRect m_legendLogical;  // the same in logical pixels
    QImage m_legendPicture;
};
