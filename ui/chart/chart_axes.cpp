// Ticks and drawing of the error chart's axes.
#include "ui/chart/chart_axes.h"

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_style.h"
#include "ui/core/chart_columns.h"
#include "ui/core/y_scale.h"
#include "ui/widgets/number_format.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = ChartGeometry::kMargin;
constexpr int kTick = ChartGeometry::kTick;

// A step of 1, 2 or 5 times a power of ten that leaves at least `minGap`
// pixels between labels `span` values apart over `pixels` pixels.
std::int64_t NiceStep(std::int64_t span, int pixels, int minGap)
{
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
    measureDigits();
}

void XLabelTexts::measureDigits()
{
    const QFontMetricsF metrics(m_font);
    const auto fixed = [&](const QString& text) { return qRound64(metrics.horizontalAdvance(text) * 64); };
    // Symbols 0 to 9 are the digits, kGap the space between digit groups.
    const auto symbol = [](int s) { return s == kGap ? QStringLiteral(" ") : QString::number(s); };
    for (int a = 0; a <= kGap; ++a) {
        const QString alone = symbol(a);
        m_digitAdvance[a][kEnd] = fixed(alone);
        for (int b = 0; b <= kGap; ++b)
            m_digitAdvance[a][b] = fixed(alone + symbol(b)) - fixed(symbol(b));
    }
    // A font whose shaping is not by pairs (ligatures of digits, say) is
    // measured number by number; three digits and every pair in them tell,
    // and a few grouped numbers the pairs with the gap.
    m_byPairs = true;
    for (int value = 0; value < 1000 && m_byPairs; value += 37)
        m_byPairs = (pairSum(value) + 32) / 64 == m_metrics.horizontalAdvance(NumberFormat::grouped(value));
    for (std::int64_t value = 10'000; value < 100'000'000 && m_byPairs; value = value * 10 + 4'321)
        m_byPairs = (pairSum(value) + 32) / 64 == m_metrics.horizontalAdvance(NumberFormat::grouped(value));
}

qint64 XLabelTexts::pairSum(std::int64_t value) const
{
    // From the last digit back: each digit's advance depends on the one after
    // it. A number written in groups has a gap before every third digit.
    const bool grouped = value >= NumberFormat::kGroupedFrom;
    int next = kEnd;
    qint64 sum = 0;
    int digits = 0;
    do {
        if (grouped && digits > 0 && digits % 3 == 0) {
            sum += m_digitAdvance[kGap][next];
            next = kGap;
        }
        const int digit = static_cast<int>(value % 10);
        sum += m_digitAdvance[digit][next];
        next = digit;
        value /= 10;
        ++digits;
    } while (value > 0);
    return sum;
}

int XLabelTexts::widthOf(std::int64_t value)
{
    if (!m_byPairs || value < 0)
        return of(value).width;
    return static_cast<int>((pairSum(value) + 32) / 64);
}

const XLabelTexts::Text& XLabelTexts::of(std::int64_t value)
{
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
    return m_texts.back();
}

void ChartAxes::xLabels(std::int64_t first, std::int64_t last, const ChartGeometry& geometry, XLabelTexts& texts,
                        std::vector<XLabel>& labels)
{
    labels.clear();
    const QRect plot = geometry.plot();
    const int labelWidth = texts.widthOf(last);
    const std::int64_t step = NiceStep(last - first, plot.width(), labelWidth + 12);
    const PlotColumns columns = geometry.columns(last - first + 1);
    for (std::int64_t value = (first + step - 1) / step * step; value <= last; value += step)
        labels.push_back({plot.left() + columns.columnOf(value - first), value});
}

void ChartAxes::drawYAxis(QPainter& painter, const ChartGeometry& geometry, const QFontMetrics& metrics,
                          const QPalette& palette, const YScale& scale, const QStringList& labels)
{
    const QRect plot = geometry.plot();
    const std::vector<double> ticks = scale.ticks();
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
    const int left = std::min(label.x - textWidth / 2, geometry.size().width() - kMargin - textWidth);
    return {left, geometry.plot().bottom() + kTick};
}

void ChartAxes::drawXAxis(QPainter& painter, const ChartGeometry& geometry, XLabelTexts& texts, XTickMarks& marks,
                          const QPalette& palette, const std::vector<XLabel>& labels)
{
    const QRect plot = geometry.plot();
    const std::optional<ImageTarget> target = ImageTarget::of(painter);
    for (const XLabel& label : labels) {
        marks.draw(painter, target, plot, palette, label.x);
        const XLabelTexts::Text& text = texts.of(label.value);
        painter.setPen(ChartStyle::axisColor(palette));
        painter.drawStaticText(xLabelTextAt(geometry, label, text.width), text.text);
    }

    painter.setPen(ChartStyle::axisColor(palette));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}

void XTickMarks::drawWithQt(QPainter& painter, const QRect& plot, const QPalette& palette, int x)
{
    painter.setPen(ChartStyle::gridPen());
    painter.drawLine(x, plot.top(), x, plot.bottom());
    painter.setPen(ChartStyle::axisColor(palette));
    painter.drawLine(x, plot.bottom(), x, plot.bottom() + kTick);
}

void XTickMarks::draw(QPainter& painter, const std::optional<ImageTarget>& target, const QRect& plot,
                      const QPalette& palette, int x)
{
    const QTransform device = painter.deviceTransform();
    // In halves of a pixel every coordinate is exact, and so is the move.
    const auto halves = [](qreal v) { return v * 2 == std::floor(v * 2); };
    if (!target || device.type() > QTransform::TxScale || !halves(device.m11()) || !halves(device.m22())
        || !halves(device.dx()) || !halves(device.dy())) {
        drawWithQt(painter, plot, palette, x);
        return;
    }
    const qreal column = x * device.m11() + device.dx();
    const qreal whole = std::floor(column);
    const Stamp& stamp = stampFor(device, column - whole, plot, palette);
    if (!stamp.usable) {
        drawWithQt(painter, plot, palette, x);
        return;
    }
    const int dx = static_cast<int>(whole) - kStampPad;
    for (const auto& [run, rgb] : stamp.runs)
        target->fill(run, dx, 0, rgb);
}

const XTickMarks::Stamp& XTickMarks::stampFor(const QTransform& device, qreal phase, const QRect& plot,
                                              const QPalette& palette)
{
    const QRgb grid = ChartStyle::gridPen().color().rgba(), tick = ChartStyle::axisColor(palette).rgba();
    for (const Stamp& s : m_stamps)
        if (s.m11 == device.m11() && s.m22 == device.m22() && s.dy == device.dy() && s.phase == phase
            && s.top == plot.top() && s.bottom == plot.bottom() && s.grid == grid && s.tick == tick)
            return s;
    if (m_stamps.size() >= kKept)
        m_stamps.erase(m_stamps.begin());

    // Qt draws them at a column of the plot moved so that it falls `phase`
    // into a device pixel a few pixels from the stamp's left edge.
    const int x = plot.left();
    const qreal column = x * device.m11();
    const qreal move = kStampPad + phase - column;  // column + move = kStampPad + phase
    const int width = 2 * kStampPad + static_cast<int>(std::ceil(device.m11()));
    const int height = static_cast<int>(std::ceil((plot.bottom() + kTick + 2) * device.m22() + device.dy())) + 2;
    QImage image(width, std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setTransform(QTransform(device.m11(), 0, 0, device.m22(), move, device.dy()));
        drawWithQt(painter, plot, palette, x);
    }

    Stamp stamp{device.m11(), device.m22(), device.dy(), phase, plot.top(), plot.bottom(), grid, tick, true, {}};
    for (int c = 0; c < image.width(); ++c) {
        int y = 0;
        while (y < image.height()) {
            const QRgb rgb = image.pixel(c, y);
            int end = y + 1;
            while (end < image.height() && image.pixel(c, end) == rgb)
                ++end;
            if (qAlpha(rgb) == 255)
                stamp.runs.emplace_back(PixelRun{c, y, 1, end - y}, rgb);
            else if (qAlpha(rgb) != 0)
                stamp.usable = false;
            y = end;
        }
    }
    // A stamp that reaches its edges might have been cut.
    for (const auto& [run, rgb] : stamp.runs)
        if (run.x == 0 || run.x == image.width() - 1)
            stamp.usable = false;
    m_stamps.push_back(std::move(stamp));
    return m_stamps.back();
}
