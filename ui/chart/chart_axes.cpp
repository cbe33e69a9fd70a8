// Ticks and drawing of the error chart's axes.
#include "ui/chart/chart_axes.h"

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_style.h"
#include "ui/core/chart_columns.h"
#include "ui/core/y_scale.h"
#include "ui/widgets/number_format.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Places the horizontal axis's ticks and paints both axes, holding no state in ChartAxes itself.
// xLabels() fills a vector owned by the caller, and drawXAxis() draws it as it stands, so it has
// to be refilled when the range, plot or font changes. The first uses XLabelTexts to space the
// labels, the second to get their laid-out numbers.
constexpr int kMargin = ChartGeometry::kMargin;
constexpr int kTick = ChartGeometry::kTick;

// A step of 1, 2 or 5 times a power of ten that leaves at least `minGap`
// pixels between labels `span` values apart over `pixels` pixels.
std::int64_t NiceStep(std::int64_t span, int pixels, int minGap)
{
    // At least 1, so the search ends once the step exceeds the span. For a span of 100 over 600
    // pixels with a gap of 50 the limit is 12: steps 1, 2 and 5 give 100, 50 and 20, and 10 is the
    // first below it.
    const std::int64_t maxLabels = std::max(1, pixels / std::max(1, minGap));
    for (std::int64_t power = 1;; power *= 10)
        for (std::int64_t factor : {1, 2, 5})
            if (span / (factor * power) < maxLabels)
                return factor * power;
}

}  // namespace

void XLabelTexts::setFont(const QFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_metrics = QFontMetrics(font);
    m_texts.clear();
}

int XLabelTexts::widthOf(std::int64_t value) const
{
    return m_metrics.horizontalAdvance(NumberFormat::grouped(value));
}

const XLabelTexts::Text& XLabelTexts::of(std::int64_t value)
{
    // Counts lookups rather than frames, so the smallest `used` marks the text to drop.
    ++m_uses;
    const auto found =
        std::find_if(m_texts.begin(), m_texts.end(), [value](const Text& t) { return t.value == value; });
    if (found != m_texts.end()) {
        found->used = m_uses;
        return *found;
    }
    // Full: the text no frame asked for the longest makes room.
    if (m_texts.size() >= kKept)
        m_texts.erase(std::min_element(m_texts.begin(), m_texts.end(),
                                       [](const Text& a, const Text& b) { return a.used < b.used; }));
    const QString number = NumberFormat::grouped(value);
    QStaticText text(number);
    text.setTextFormat(Qt::PlainText);
    m_texts.push_back({value, m_metrics.horizontalAdvance(number), text, m_uses});
    // The reference holds only until the next of() or setFont(), which may move or drop entries.
    return m_texts.back();
}

void ChartAxes::xLabels(std::int64_t first, std::int64_t last, const ChartGeometry& geometry, XLabelTexts& texts,
                        std::vector<XLabel>& labels)
{
    labels.clear();
    const QRect plot = geometry.plot();
    // The last number stands for all in the spacing, being the largest; 12 more pixels keep
    // neighbours apart.
    const int labelWidth = texts.widthOf(last);
    const std::int64_t step = NiceStep(last - first, plot.width(), labelWidth + 12);
    const PlotColumns columns = geometry.columns(last - first + 1);
    // Rounds `first` up to a multiple of the step, for `first` from 0 on: 37 with step 10 starts
    // at 40, and 40 stays 40. Labels thus keep their round values as the view scrolls.
    for (std::int64_t value = (first + step - 1) / step * step; value <= last; value += step)
        labels.push_back({plot.left() + columns.columnOf(value - first), value});
}

void ChartAxes::drawYAxis(QPainter& painter, const ChartGeometry& geometry, const QFontMetrics& metrics,
                          const QPalette& palette, const YScale& scale, const QStringList& labels)
{
    const QRect plot = geometry.plot();
    const std::vector<double> ticks = scale.ticks();
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (qsizetype k = 0; k < labels.size() && k < static_cast<qsizetype>(ticks.size()); ++k) {
        const int row = ChartGeometry::rowOf(ticks[static_cast<std::size_t>(k)], plot, scale);
        painter.setPen(ChartStyle::gridPen());
        painter.drawLine(plot.left(), row, plot.right(), row);
        painter.setPen(ChartStyle::axisColor(palette));
        painter.drawLine(plot.left() - kTick, row, plot.left(), row);
        const QRect box(0, row - metrics.height() / 2, plot.left() - kTick - 2, metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, labels[k]);
    }
}

QPoint ChartAxes::xLabelTextAt(const ChartGeometry& geometry, const XLabel& label, int textWidth)
{
    // A text 40 wide under x 390 would run from 370 to 410; in a chart 400 wide it moves left
    // until it ends kMargin before the edge.
    const int left = std::min(label.x - textWidth / 2, geometry.size().width() - kMargin - textWidth);
    return {left, geometry.plot().bottom() + kTick};
}

void ChartAxes::drawXAxis(QPainter& painter, const ChartGeometry& geometry, XLabelTexts& texts, const QPalette& palette,
                          const std::vector<XLabel>& labels)
{
    const QRect plot = geometry.plot();
    for (const XLabel& label : labels) {
        painter.setPen(ChartStyle::gridPen());
        painter.drawLine(label.x, plot.top(), label.x, plot.bottom());
        painter.setPen(ChartStyle::axisColor(palette));
        painter.drawLine(label.x, plot.bottom(), label.x, plot.bottom() + kTick);
        const XLabelTexts::Text& text = texts.of(label.value);
        painter.drawStaticText(xLabelTextAt(geometry, label, text.width), text.text);
    }

    painter.setPen(ChartStyle::axisColor(palette));
    // Drawn after the loop because the vertical grid lines reach down to this row and would
    // otherwise cut across it.
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}
