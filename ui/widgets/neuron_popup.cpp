// The neuron popup: computing and painting its heat map and table.
#include "ui/widgets/neuron_popup.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 8;
constexpr int kTableWidth = 150;
constexpr int kLegendGap = 6;  // between the heat map's caption and its legend
constexpr int kLegendBar = 8;  // the legend's colour bar: its height

// A diverging scale: blue at 0, white at 0.5, red at 1.
QRgb Diverging(double v)
{
    const QColor low(33, 102, 172), mid(247, 247, 247), high(178, 24, 43);
    const double t = std::clamp(v, 0.0, 1.0);
    const QColor& from = t < 0.5 ? low : mid;
    const QColor& to = t < 0.5 ? mid : high;
    const double f = t < 0.5 ? t / 0.5 : (t - 0.5) / 0.5;
    const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
    return qRgb(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

}  // namespace

// The parent must not be null, since its font is read here.
NeuronPopup::NeuronPopup(QWidget* parent) : QWidget(parent, Qt::ToolTip)
{
    setObjectName(QStringLiteral("NeuronPopup"));
    // Showing the popup must not take the keyboard focus from the window being used.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(parent->font());  // a window of its own would take the tooltip font
    const QFontMetrics metrics(font());
    // Three margins: left, between map and table, and right, so 24 + 96 + 150 = 270 pixels wide.
    // The height adds up the left column alone, in the terms legendBar() and paintEvent() use; a
    // change to one needs the same change in the others.
    setFixedSize(3 * kMargin + kGrid + kTableWidth,
                 2 * kMargin + metrics.height() + 4 + kGrid + metrics.height() + kLegendGap + kLegendBar + 2
                     + metrics.height());
}

QRect NeuronPopup::legendBar() const
{
    const QFontMetrics metrics(font());
    const int top = kMargin + metrics.height() + 4 + kGrid + metrics.height() + kLegendGap;
    return {kMargin, top, width() - 2 * kMargin, kLegendBar};
}

QString NeuronPopup::title() const
{
    switch (m_neuron) {
    case Neuron::Hidden1:
        return QStringLiteral("Neurona oculta 1");
    case Neuron::Hidden2:
        return QStringLiteral("Neurona oculta 2");
    case Neuron::Output:
        break;
    }
    return QStringLiteral("Neurona de salida");
}

// Computes even for unchanged weights, because the neuron may be another one. The results are
// ready before show(), and update() repaints a popup that was already visible, for which show()
// does nothing.
void NeuronPopup::showFor(Neuron neuron, const WeightVector& weights, QPoint globalPos, const NumberFormat& format)
{
    m_neuron = neuron;
    m_weights = weights;
    m_format = format;
    compute();
    move(globalPos);
    show();
    update();
}

// Only the texts depend on the format, so the heat map and the outputs are kept.
void NeuronPopup::setNumberFormat(const NumberFormat& format)
{
    if (format == m_format)
        return;
    m_format = format;
    update();
}

void NeuronPopup::follow(const WeightVector& weights)
{
    // Spares the 96 * 96 = 9216 evaluations of the heat map when nothing changed.
    if (weights == m_weights)
        return;
    m_weights = weights;
    compute();
    update();
}

// Brings the cells, the image and the pattern outputs in line with m_weights and m_neuron; it has
// to run after either changes, as painting only reads these results.
void NeuronPopup::compute()
{
    m_heat = QImage(kGrid, kGrid, QImage::Format_RGB32);
    for (int row = 0; row < kGrid; ++row) {
        const double x2 = 1.0 - static_cast<double>(row) / (kGrid - 1);
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what permits this cast.
        auto* line = reinterpret_cast<QRgb*>(m_heat.scanLine(row));
        for (int column = 0; column < kGrid; ++column) {
            // Dividing by kGrid - 1 puts the first and last cells exactly on 0 and 1; column 19 is
            // 19 / 95 = 0.2.
            const double x1 = static_cast<double>(column) / (kGrid - 1);
            const double v = NeuronOutput(m_weights, m_neuron, x1, x2);
            m_cells[static_cast<std::size_t>(row) * kGrid + static_cast<std::size_t>(column)] = v;
            line[column] = Diverging(v);
        }
    }
    m_outputs = PatternOutputs(m_weights, m_neuron);
}

QStringList NeuronPopup::tableLines() const
{
    return tableLines(m_outputs, m_format);
}

QStringList NeuronPopup::tableLines(const std::array<double, 4>& outputs, const NumberFormat& format)
{
    QStringList lines;
    for (std::size_t k = 0; k < outputs.size(); ++k)
        lines << QStringLiteral("[ %1  %2]  →  %3")
                     .arg(TrainingSet::X1[k])
                     .arg(TrainingSet::X2[k])
                     .arg(format.value(outputs[k]));
    // The function is named from the outputs themselves, not from their rounded texts.
    lines << QStringLiteral("Función: %1").arg(QString::fromStdString(GateName(outputs)));
    return lines;
}

void NeuronPopup::drawLegend(QPainter& painter) const
{
    // The heat map's colours from 0 to 1, the undecided middle framed and
    // named, as the function line below the table reads them.
    const QRect bar = legendBar();
    for (int x = 0; x < bar.width(); ++x) {
        const double v = static_cast<double>(x) / (bar.width() - 1);
        painter.setPen(QColor::fromRgb(Diverging(v)));
        painter.drawLine(bar.left() + x, bar.top(), bar.left() + x, bar.bottom());
    }
    // The same scale as the colour loop, inverted: on a bar 254 pixels wide, 0.5 gives 126.5,
    // rounded to 127 pixels from the left edge.
    const auto xOf = [&bar](double v) { return bar.left() + static_cast<int>(std::lround(v * (bar.width() - 1))); };
    const QRect band(QPoint(xOf(kClearlyZero), bar.top() - 1), QPoint(xOf(kClearlyOne), bar.bottom() + 1));
    painter.setPen(palette().color(QPalette::ToolTipText));
    // Drawn with no brush set, otherwise the frame would cover the colours inside it.
    painter.drawRect(band);

    const QFontMetrics metrics(font());
    const int baseline = bar.bottom() + 2 + metrics.ascent();
    const auto centred = [&](int x, const QString& text) {
        painter.drawText(QPoint(x - metrics.horizontalAdvance(text) / 2, baseline), text);
    };
    const QString one = QStringLiteral("1");
    painter.drawText(QPoint(bar.left(), baseline), QStringLiteral("0"));
    // QRect::right() is the last pixel inside the bar, so one more gives the edge the text ends
    // at.
    painter.drawText(QPoint(bar.right() + 1 - metrics.horizontalAdvance(one), baseline), one);
    centred(band.left(), m_format.shortest(kClearlyZero));
    centred(band.right(), m_format.shortest(kClearlyOne));
    centred(band.center().x(), QString::fromUtf8(kUndecidedGate));
}

void NeuronPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().toolTipBase());
    painter.setPen(palette().color(QPalette::ToolTipText));
    // An outline reaches one pixel beyond the rectangle's width and height, so without the -1 its
    // right and bottom sides would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QFontMetrics metrics(font());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QPoint(kMargin, kMargin + metrics.ascent()), title());
    painter.setFont(font());

    // The heat map with x1 to the right and x2 upwards, the XOR corners ringed.
    const QRect map(kMargin, kMargin + metrics.height() + 4, kGrid, kGrid);
    painter.drawImage(map.topLeft(), m_heat);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t k = 0; k < 4; ++k) {
        // The half pixel centres the ring on the corner cell: x1 = 1 gives 95.5 from the map's
        // left. x2 is flipped because row 0 of the image is x2 = 1.
        const QPointF corner(map.left() + TrainingSet::X1[k] * (kGrid - 1) + 0.5,
                             map.top() + (1 - TrainingSet::X2[k]) * (kGrid - 1) + 0.5);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawEllipse(corner, 4, 4);
    }
    // The legend is built from lines one pixel wide, which antialiasing would blend into their
    // neighbours.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(QPoint(map.left(), map.bottom() + metrics.height()), QStringLiteral("x1 →   (x2 ↑)"));
    drawLegend(painter);

    int y = map.top() + metrics.ascent();
    const int x = map.right() + 1 + kMargin;
    painter.drawText(QPoint(x, y), QStringLiteral("Salida en cada ejemplo:"));
    y += metrics.height() + 2;
    // These lines advance by the font's height plus 2, but the popup's fixed height does not count
    // them; adding lines does not make it taller.
    for (const QString& line : tableLines()) {
        painter.drawText(QPoint(x, y), line);
        y += metrics.height() + 2;
    }
}
