// Cost of a value label whose text changes every frame: a QLabel set and
// sized to its text, a QLabel that paints its text itself, a plain widget
// that measures and draws the text itself, and the window's own ValueLabel,
// all with the same font, palette and background. Each paints into an image
// of its size, frame after frame; a counter tells whether all of them lit the
// same pixels at the same size on every frame. Then a QLabel and the
// ValueLabel painted by Qt into a shown window's buffer, as the window paints them.
#include "ui/widgets/next_frame.h"
#include "ui/widgets/number_format.h"
#include "ui/widgets/value_label.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <type_traits>
#include <vector>

namespace {

// Sizes itself to its text as a QLabel without margins or frame does, and
// draws it where a QLabel does: left-aligned, centred vertically.
class DrawnLabel : public QWidget {
public:
    explicit DrawnLabel(QWidget* parent) : QWidget(parent)
    {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::ToolTipBase);
        setForegroundRole(QPalette::ToolTipText);
    }
    void setText(const QString& text)
    {
        if (text == m_text)
            return;
        m_text = text;
        m_size = fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignVCenter, m_text).size();
        resize(m_size);
        update();
    }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
    QSize m_size;
};

// A QLabel that keeps its text, size and accessibility but paints the text
// itself: the most a label that must stay a QLabel can change.
class PaintingQLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

template <typename Label = QLabel>
Label* MakeQLabel(QWidget* parent)
{
    auto* label = new Label(parent);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    return label;
}

const NumberFormat kFormat(QStringLiteral(","));

// The values a trainer's weight runs through, one per frame.
double Value(std::size_t frame)
{
    return -3.0 + static_cast<double>(frame % 256) * 0.0237;
}

std::vector<QString> Captions()
{
    std::vector<QString> captions;
    captions.reserve(256);
    for (std::size_t i = 0; i < 256; ++i)
        captions.push_back(kFormat.value(Value(i)));
    return captions;
}

ValueLabel* MakeValueLabel(QWidget* parent)
{
    return new ValueLabel(QStringLiteral("lw11"), QStringLiteral("lw11"), {0, 0}, parent);
}

// Gives the label the frame's caption, sized to it as the window sizes it.
template <typename Label>
void Show(Label& label, std::size_t frame, const QString& caption)
{
    if constexpr (std::is_same_v<Label, ValueLabel>) {
        // Its value, shown at the frame as in the window.
        label.setValue(Value(frame), kFormat);
        NextFrame::runPendingNow();
    } else {
        label.setText(caption);
        if constexpr (std::is_base_of_v<QLabel, Label>)
            label.adjustSize();
    }
}

template <typename Label>
QImage Frame(Label& label, std::size_t frame, const QString& caption)
{
    Show(label, frame, caption);
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    label.render(&image);
    return image;
}

// Whether every label shows every caption as a QLabel does.
bool SamePixels(const std::vector<QString>& captions)
{
    QWidget window;
    QLabel& qlabel = *MakeQLabel(&window);
    PaintingQLabel& painting = *MakeQLabel<PaintingQLabel>(&window);
    DrawnLabel& drawn = *new DrawnLabel(&window);
    ValueLabel& value = *MakeValueLabel(&window);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const QImage reference = Frame(qlabel, i, captions[i]);
        if (Frame(painting, i, captions[i]) != reference || Frame(drawn, i, captions[i]) != reference
            || Frame(value, i, captions[i]) != reference)
            return false;
    }
    return true;
}

template <typename Label>
void RunFrames(benchmark::State& state, Label& label)
{
    const std::vector<QString> captions = Captions();
    std::size_t k = 0;
    for (auto _ : state) {
        const QImage image = Frame(label, k, captions[k % captions.size()]);
        ++k;
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["same_pixels"] = SamePixels(captions) ? 1 : 0;
}

void BM_ValueLabelQLabel(benchmark::State& state)
{
    QWidget window;
    RunFrames(state, *MakeQLabel(&window));
}
BENCHMARK(BM_ValueLabelQLabel)->Unit(benchmark::kMicrosecond);

void BM_ValueLabelQLabelPainting(benchmark::State& state)
{
    QWidget window;
    RunFrames(state, *MakeQLabel<PaintingQLabel>(&window));
}
BENCHMARK(BM_ValueLabelQLabelPainting)->Unit(benchmark::kMicrosecond);

void BM_ValueLabelDrawn(benchmark::State& state)
{
    QWidget window;
    RunFrames(state, *new DrawnLabel(&window));
}
BENCHMARK(BM_ValueLabelDrawn)->Unit(benchmark::kMicrosecond);

void BM_ValueLabel(benchmark::State& state)
{
    QWidget window;
    RunFrames(state, *MakeValueLabel(&window));
}
BENCHMARK(BM_ValueLabel)->Unit(benchmark::kMicrosecond);

// The same frames in a shown window, painted into the window's buffer as a
// display frame paints them: the label's paint event and Qt's work round it.
template <typename Label>
void RunWindowFrames(benchmark::State& state, QWidget& window, Label& label)
{
    window.resize(200, 60);
    window.show();
    QCoreApplication::processEvents();
    const std::vector<QString> captions = Captions();
    std::size_t k = 0;
    for (auto _ : state) {
        Show(label, k, captions[k % captions.size()]);
        // The window's paint, and what else the frame posted (the label's
        // layout request to the window), as the event loop delivers them.
        QCoreApplication::sendPostedEvents();
        ++k;
    }
}

void BM_WindowQLabel(benchmark::State& state)
{
    QWidget window;
    RunWindowFrames(state, window, *MakeQLabel(&window));
}
BENCHMARK(BM_WindowQLabel)->Unit(benchmark::kMicrosecond);

void BM_WindowValueLabel(benchmark::State& state)
{
    QWidget window;
    RunWindowFrames(state, window, *MakeValueLabel(&window));
}
BENCHMARK(BM_WindowValueLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
