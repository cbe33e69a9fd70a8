// The chart as an SVG document: the same title, axes, curves, threshold,
// crossings, caption, legend and shown event marks the widget draws, as
// lines, texts and pixel rows.
#include "ui/chart/chart_axes.h"
#include "ui/chart/chart_events.h"
#include "ui/chart/chart_style.h"
#include "ui/chart/error_chart.h"
#include "ui/core/chart_columns.h"
#include "ui/core/svg_writer.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <string>

namespace {

using Point = SvgWriter::Point;

constexpr int kMarkRadius = 3;  // as the widget draws a crossing
// Up to this many points a column, every point is written; more are written
// as the M4 envelope of three columns a pixel, which looks the same printed.
constexpr std::int64_t kEveryPointPerColumn = 4;
constexpr int kEnvelopeColumnsPerPixel = 3;

std::string ColorOf(const QColor& color)
{
    return color.name(QColor::HexRgb).toStdString();
}

// The centre of logical pixel v: where Qt's thin lines run.
double Mid(int v)
{
    return v + 0.5;
}

// A curve's points in view as a polyline over `plot`, in logical pixels.
std::vector<Point> Polyline(const ErrorSeries& series, std::int64_t first, std::int64_t count, const QRect& plot,
                            const YScale& scale)
{
    std::vector<Point> points;
    const std::int64_t held = std::min(count, series.size() - first);
    if (held <= 0 || plot.width() < 1)
        return points;
    const double across = plot.width() - 1, down = plot.height() - 1;
    const auto xOf = [&](double i) { return plot.left() + 0.5 + (count == 1 ? 0.0 : i * across / (count - 1)); };
    const auto yOf = [&](double v) { return plot.top() + 0.5 + scale.fromTop(v) * down; };
    if (count <= kEveryPointPerColumn * plot.width()) {
        points.reserve(static_cast<std::size_t>(held));
        for (std::int64_t i = 0; i < held; ++i)
            points.push_back({xOf(static_cast<double>(i)), yOf(series.at(first + i))});
        return points;
    }
    const int columns = kEnvelopeColumnsPerPixel * plot.width();
    for (const ColumnEnvelope& c : Envelope(series, first, count, columns)) {
        const double x = plot.left() + 0.5 + static_cast<double>(c.column) * across / (columns - 1);
        for (const double v : {c.first, c.min, c.max, c.last})
            points.push_back({x, yOf(v)});
    }
    return points;
}

}  // namespace

QByteArray ErrorChart::svgPicture() const
{
    // Worked out on a copy of the layout, so that the picture changes nothing on screen.
    ChartLayout measured = m_layout;
    ChartFrames frames;
    ChartFrame& frame = frames.next();
    frames.workOut(frame, {*m_model, visibleRange(), measured, size(), font(), m_format, 1.0});
    const ChartGeometry& layout = measured.geometry();
    const ErrorSeries& liveSeries = m_model->series();
    const KeptCurves& kept = m_model->keptCurves();
    const QRect plot = layout.plot();
    const QFontMetrics metrics(font());
    const std::string family = QFontInfo(font()).family().toStdString();
    const double pixels = QFontInfo(font()).pixelSize();
    const std::string axis = ColorOf(ChartStyle::axisColor(palette()));
    const std::string grid = ColorOf(ChartStyle::gridPen().color());
    const auto text = [](const QString& s) { return s.toStdString(); };

    SvgWriter svg(width(), height());
    svg.rect(0, 0, width(), height(), ColorOf(ChartStyle::background(palette()).color()));
    const QRect title = layout.titleArea();
    svg.text(title.center().x() + 0.5, title.top() + metrics.ascent(), text(m_title), SvgWriter::Anchor::Middle, pixels,
             family, ColorOf(ChartStyle::titleColor()));

    // Vertical axis: a dotted grid line, a tick and a label at each value.
    const std::vector<double> ticks = frame.scale.ticks();
    for (qsizetype k = 0; k < frame.yLabels.size() && k < static_cast<qsizetype>(ticks.size()); ++k) {
        const int row = ChartGeometry::rowOf(ticks[static_cast<std::size_t>(k)], plot, frame.scale);
        svg.line({Mid(plot.left()), Mid(row)}, {Mid(plot.right()), Mid(row)}, grid, 1, "1 1");
        svg.line({Mid(plot.left() - ChartGeometry::kTick), Mid(row)}, {Mid(plot.left()), Mid(row)}, axis, 1);
        const int baseline = row - metrics.height() / 2 + metrics.ascent();
        svg.text(plot.left() - ChartGeometry::kTick - 2, baseline, text(frame.yLabels[k]), SvgWriter::Anchor::End,
                 pixels, family, axis);
    }
    // Horizontal axis: the running numbers of the points in view.
    for (const XLabel& label : frame.xLabels) {
        svg.line({Mid(label.x), Mid(plot.top())}, {Mid(label.x), Mid(plot.bottom())}, grid, 1, "1 1");
        svg.line({Mid(label.x), Mid(plot.bottom())}, {Mid(label.x), Mid(plot.bottom() + ChartGeometry::kTick)}, axis,
                 1);
        const QString number = NumberFormat::grouped(label.value);
        const QPoint at = ChartAxes::xLabelTextAt(layout, label, metrics.horizontalAdvance(number));
        svg.text(at.x(), at.y() + metrics.ascent(), text(number), SvgWriter::Anchor::Start, pixels, family, axis);
    }

    // In the plot, cut at its edges: the threshold, the kept curves, the
    // live one over them, the crossings.
    svg.beginClip(plot.left(), plot.top(), plot.width(), plot.height());
    if (showsCrossings()) {
        const int row = ChartGeometry::rowOf(m_model->crossingThreshold(), plot, frame.scale);
        if (row >= plot.top() && row <= plot.bottom())
            svg.line({static_cast<double>(plot.left()), Mid(row)}, {plot.right() + 1.0, Mid(row)},
                     ColorOf(ChartStyle::thresholdColor()), 1,
                     std::to_string(ChartStyle::kThresholdDash) + ' '
                         + std::to_string(ChartStyle::kThresholdPeriod - ChartStyle::kThresholdDash));
    }
    for (const KeptCurve& curve : kept.curves())
        svg.polyline(Polyline(curve.series, frame.first, frame.count, plot, frame.scale),
                     ColorOf(ChartStyle::keptColor(curve.colour)), 1);
    const std::vector<Point> live = Polyline(liveSeries, frame.first, frame.count, plot, frame.scale);
    if (live.size() == 1)
        svg.circle(live.front(), ChartStyle::kLonePointDiameter / 4, ColorOf(ChartStyle::lineColor()),
                   ChartStyle::kLonePointDiameter / 2);
    else if (!live.empty())
        svg.polyline(live, ColorOf(ChartStyle::lineColor()), 1);
    if (showsCrossings() && frame.count > 0) {
        const PlotColumns columns(frame.count, plot.width());
        const auto mark = [&](const ErrorSeries& series, std::int64_t at, const QColor& color) {
            if (at < frame.first || at >= frame.first + frame.count || at >= series.size())
                return;
            svg.circle({Mid(plot.left() + columns.columnOf(at - frame.first)),
                        Mid(ChartGeometry::rowOf(series.at(at), plot, frame.scale))},
                       kMarkRadius, ColorOf(color), 1.5);
        };
        for (const KeptCurve& curve : kept.curves())
            mark(curve.series, curve.crossing, ChartStyle::keptColor(curve.colour));
        mark(liveSeries, liveCrossing(), ChartStyle::lineColor());
    }
    svg.endClip();
    svg.line({Mid(plot.left()), Mid(plot.bottom())}, {Mid(plot.right()), Mid(plot.bottom())}, axis, 1);
    svg.line({Mid(plot.left()), Mid(plot.bottom())}, {Mid(plot.left()), Mid(plot.top())}, axis, 1);

    // The caption in the plot's top right corner, and the legend in the corner chosen.
    const QFont small = m_layers.smallFont(font());
    const QFontMetrics smallMetrics(small);
    const double smallPixels = QFontInfo(small).pixelSize();
    if (!frame.rangeText.isEmpty()) {
        const QRect box =
            smallMetrics.boundingRect(plot.adjusted(3, 2, -3, -2), Qt::AlignRight | Qt::AlignTop, frame.rangeText);
        const QRect patch = box.adjusted(-2, 0, 2, 0).intersected(plot.adjusted(1, 0, 0, -1));
        svg.rect(patch.left(), patch.top(), patch.width(), patch.height(),
                 ColorOf(ChartStyle::background(palette()).color()));
        svg.text(plot.right() - 3 + 1, plot.top() + 2 + smallMetrics.ascent(), text(frame.rangeText),
                 SvgWriter::Anchor::End, smallPixels, family, ColorOf(ChartStyle::rangeTextColor(palette())));
    }
    if (!frame.legend.isEmpty() && legendCorner() != LegendCorner::Hidden) {
        const ChartLayers::LegendLayout legend =
            m_layers.legendLayout(frame.legend, plot, !frame.rangeText.isEmpty(), font());
        const QRect& box = legend.box;
        const QColor back = ChartStyle::legendBackground(palette());
        svg.rect(box.left(), box.top(), box.width(), box.height(), ColorOf(back), back.alphaF());
        svg.frame(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1,
                  ColorOf(ChartStyle::legendFrame(palette())), 1);
        for (qsizetype k = 0; k < legend.lines.size(); ++k) {
            const int y = box.top() + legend.lineTop(k);
            const QColor color = k == 0 ? ChartStyle::lineColor()
                                        : ChartStyle::keptColor(kept.curves()[static_cast<std::size_t>(k - 1)].colour);
            // On the row the widget draws it: the middle rounded down to a whole pixel.
            const int middle = y + legend.lineHeight / 2;
            const auto mid = static_cast<double>(middle);
            const int swatch = box.left() + legend.swatchLeft();
            svg.line({static_cast<double>(swatch), mid}, {static_cast<double>(swatch + legend.swatch), mid},
                     ColorOf(color), 2);
            svg.text(box.left() + legend.textLeft(), y + smallMetrics.ascent(), text(legend.lines[k]),
                     SvgWriter::Anchor::Start, smallPixels, family, ColorOf(ChartStyle::legendText(palette())));
        }
    }
    // The event marks while shown, over everything as their layer is over the chart.
    if (m_eventMarks && m_eventMarks->isShown()) {
        const std::vector<ChartEventMarks::Mark> marks = m_eventMarks->marks();
        if (!marks.empty()) {
            const QRect clip = m_eventMarks->clip();
            svg.beginClip(clip.left(), clip.top(), clip.width(), clip.height());
            for (const ChartEventMarks::Mark& mark : marks) {
                const ChartEventMarks::Drawn drawn = m_eventMarks->drawing(mark);
                for (const QRect& row : drawn.rows)
                    svg.rect(row.left(), row.top(), row.width(), row.height(), ColorOf(drawn.color));
            }
            svg.endClip();
        }
    }
    return QByteArray::fromStdString(svg.finish());
}
