// The error chart's axes: where the ticks of the horizontal one go, and the drawing of both.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QStaticText>
#include <QStringList>

#include <cstdint>
#include <vector>

class ChartGeometry;
class QPainter;
class QPalette;
class YScale;

// A tick of the horizontal axis: its pixel column and the running number under it.
struct XLabel {
    int x;
    std::int64_t value;
    bool operator==(const XLabel&) const = default;
};

// The running numbers of the horizontal axis in one font, each measured and
// laid out once and kept while frames keep showing it: a frame whose labels
// are the ones before shapes no text.
class XLabelTexts {
public:
    struct Text {
        std::int64_t value;
        int width;
        QStaticText text;
        std::uint64_t used;  // the frame that last asked for it
    };

    explicit XLabelTexts(const QFont& font = {}) : m_font(font), m_metrics(font) {}
    // Forgets every text once the font differs from the one they were measured in.
    void setFont(const QFont& font);
    const QFontMetrics& metrics() const { return m_metrics; }
    // The number `value`, measured and ready to draw.
    const Text& of(std::int64_t value);
    // The width of the number `value` as the axis writes it, in groups from
    // five digits on (NumberFormat::grouped), as of(value).width, measured
    // without keeping it: the newest point's number is new at every frame
    // while the view follows.
    int widthOf(std::int64_t value) const;

private:
    static constexpr std::size_t kKept = 64;  // far more than one frame's labels

    QFont m_font;
    QFontMetrics m_metrics;
    std::vector<Text> m_texts;
    std::uint64_t m_uses = 0;
};

// The axes around a chart's plot, in its logical pixels. The vertical axis
// carries the labels of its scale; the horizontal one numbers the visible
// points at steps of 1, 2 or 5 times a power of ten.
class ChartAxes {
public:
    // The ticks for the points first .. last spread over the plot, into `labels`.
    static void xLabels(std::int64_t first, std::int64_t last, const ChartGeometry& geometry, XLabelTexts& texts,
                        std::vector<XLabel>& labels);
    // Grid line, tick and label of every step of the vertical axis of
    // `scale`, `labels` standing for its ticks from the bottom up.
    static void drawYAxis(QPainter& painter, const ChartGeometry& geometry, const QFontMetrics& metrics,
                          const QPalette& palette, const YScale& scale, const QStringList& labels);
    // Where a label's number is drawn: centred under its tick, but kept
    // clear of the chart's right edge; as tall as the line of text.
    static QPoint xLabelTextAt(const ChartGeometry& geometry, const XLabel& label, int textWidth);
    // Grid line, tick and number of every label, kept clear of the chart's
    // right edge, then both axis lines.
    static void drawXAxis(QPainter& painter, const ChartGeometry& geometry, XLabelTexts& texts, const QPalette& palette,
                          const std::vector<XLabel>& labels);
};
