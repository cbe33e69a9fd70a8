// The error chart: following its model, view commands, frame scheduling and painting.
#include "ui/chart/error_chart.h"

#include "ui/chart/chart_copy.h"
#include "ui/chart/chart_events.h"
#include "ui/chart/chart_texts.h"
#include "ui/widgets/composed_text_accessible.h"

#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

ErrorChart::ErrorChart(const QString& objectName, const QRect& geometry, QWidget* parent,
                       std::shared_ptr<ChartModel> model)
    : QWidget(parent),
      m_model(model ? std::move(model) : std::make_shared<ChartModel>()),
      m_viewport(*m_model, [this](ChartModel::Change change) { modelChanged(change); })
{
    setObjectName(objectName);
    setGeometry(geometry);
    setFocusPolicy(Qt::StrongFocus);
    // Every frame fills the whole widget: nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Before the first question of a screen reader: what it hears of the
    // chart (its description) is composed when it asks.
    QAccessible::installFactory(
        ComposedTextAccessible<ErrorChart, QAccessible::Description, &ErrorChart::spokenDescription>::create);
    setAccessibleName(m_title);
    m_eventMarks = new ChartEventMarks(this, m_viewport, [this] { return plotArea(); });
}

ErrorChart::~ErrorChart() = default;

void ErrorChart::modelChanged(ChartModel::Change change)
{
    switch (change) {
    case ChartModel::Change::Appended:
    case ChartModel::Change::Cleared:
        scheduleRepaint();
        return;
    case ChartModel::Change::Axis:
        m_layout.resetLabelWidth();
        break;
    case ChartModel::Change::CurvesKept:
    case ChartModel::Change::CurvesRemoved:
    case ChartModel::Change::Threshold:
        break;
    }
    viewChanged();
}

QString ErrorChart::rangeText() const
{
    return RangeText(m_viewport.range());
}

void ErrorChart::zoomAt(double factor, double x)
{
    const QRect plot = plotArea();
    m_viewport.zoomAt(factor, x - plot.left(), plot.width());
    viewChanged();
}

void ErrorChart::zoomCentre(double factor)
{
    m_viewport.zoomCentre(factor);
    viewChanged();
}

void ErrorChart::panBySpan(double fraction)
{
    m_viewport.panBySpan(fraction);
    viewChanged();
}

void ErrorChart::showAll()
{
    m_viewport.showAll();
    viewChanged();
}

void ErrorChart::showNewest()
{
    m_viewport.showNewest();
    viewChanged();
}

void ErrorChart::setNumberFormat(const NumberFormat& format)
{
    if (format == m_format)
        return;
    m_format = format;
    m_eventMarks->setNumberFormat(format);
    m_layout.invalidate();
    m_layers.invalidate();
    update();
}

void ErrorChart::setLegendCorner(LegendCorner corner)
{
    m_layers.setLegendCorner(corner);
    update();
}

void ErrorChart::setSmallTextPixels(int pixels)
{
    if (pixels == m_layers.smallTextPixels())
        return;
    m_layers.setSmallTextPixels(pixels);
    update();
}

void ErrorChart::setCurveName(std::function<QString()> name)
{
    m_model->setCurveName([name = std::move(name)] { return name().toStdString(); });
}

QStringList ErrorChart::legendLines() const
{
    return LegendTexts(m_model->legend(), m_model->crossingThreshold(), m_format);
}

QStringList ErrorChart::yAxisLabels() const
{
    return YAxisLabels(yScale(), m_format);
}

ChartGeometry ErrorChart::geometry() const
{
    // Measuring the labels takes text shaping: done again only after a
    // resize or a font or separator change, or for wider vertical labels.
    if (m_layout.fits(size()))
        return m_layout.geometry();
    return m_layout.measure(size(), font(), m_format);
}

const ChartGeometry& ErrorChart::fittedGeometry()
{
    return m_layout.fit(size(), font(), m_format);
}

ChartFrameInputs ErrorChart::frameInputs(qreal dpr)
{
    return {*m_model, m_viewport.range(), m_layout, size(), font(), m_format, dpr};
}

void ErrorChart::scheduleRepaint()
{
    // Nobody sees a hidden or minimized chart: its frame waits until it is back.
    if (!isOnScreen()) {
        m_frames.putOff = true;
        return;
    }
    m_nextFrame.request();
}

bool ErrorChart::isOnScreen() const
{
    return isVisible() && !window()->isMinimized();
}

void ErrorChart::catchUp()
{
    if (!m_frames.putOff || !isOnScreen())
        return;
    m_frames.putOff = false;
    m_nextFrame.request();
}

void ErrorChart::showEvent(QShowEvent* event)
{
    catchUp();
    QWidget::showEvent(event);
}

void ErrorChart::showFrame()
{
    if (!isOnScreen()) {
        m_frames.putOff = true;
        return;
    }
    const ChartFrameInputs in = frameInputs(devicePixelRatioF());
    ChartFrame& shown = m_frames.shown();
    // New points often light no new pixel: then the screen is already right.
    if (m_frames.showsView(in)) {
        // The same points in the same columns (zoomed in while points pour
        // in): only the range text and the legend can have changed.
        QString text = rangeText();
        QStringList legend = legendLines();
        if (text != shown.rangeText || legend != shown.legend) {
            shown.rangeText = std::move(text);
            shown.legend = std::move(legend);
            update();
        }
        return;
    }
    m_frames.workOut(m_frames.next(), in);
    const bool same = m_frames.next().drawsAs(m_frames.shown());
    m_frames.swap();
    if (!same)
        update(ChartFrames::changedArea(m_frames.next(), m_frames.shown(), in,
                                        showsCrossings() || m_eventMarks->isShown()));
}

void ErrorChart::viewChanged()
{
    // A view command comes from the user, one at a time: shown at once.
    m_frames.invalidate();
    update();
}

void ErrorChart::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        m_layout.invalidate();
        m_layers.invalidate();
        m_frames.invalidate();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

QString ErrorChart::spokenDescription() const
{
    // How many points there are, the latest value and, while zoomed in,
    // which points are on screen; then the kept curves and the event marks.
    const ErrorSeries& series = m_model->series();
    const std::int64_t n = series.size();
    QString text = QStringLiteral("sin puntos");
    if (n > 0) {
        // Counts spelled as rangeText() spells them: one spelling in one sentence.
        text = QStringLiteral("%1 %2, último valor %3")
                   .arg(NumberFormat::grouped(n), n == 1 ? QStringLiteral("punto") : QStringLiteral("puntos"),
                        m_format.value(series.at(n - 1)));
        if (!m_viewport.range().isFull())
            text += QStringLiteral("; a la vista: ") + rangeText();
    }
    text += CurvesDescription(*m_model, m_format);
    // The event marks, which only hovering names, while they are shown.
    if (m_eventMarks && m_eventMarks->isShown())
        text += QStringLiteral("; sucesos: ") + m_eventMarks->accessibleDescription();
    return text;
}

void ErrorChart::paintEvent(QPaintEvent* event)
{
    // A window back from being minimized repaints first: the frames its
    // chart put off follow at the next display frame.
    catchUp();
    QPainter painter(this);

    // The painter's own scale is the device pixel ratio of whatever it
    // paints on: the screen, or an image the chart is rendered into.
    const qreal dpr = painter.deviceTransform().m11();
    const ChartFrameInputs in = frameInputs(dpr);
    const ChartFrame* frame = &m_frames.shown();
    if (!m_frames.showsView(in)) {
        m_frames.workOut(m_frames.next(), in);
        frame = &m_frames.next();
        // On the screen this frame now shows where it is painted, and the
        // one before elsewhere. Painted whole, it is the frame shown; else
        // the next frame is painted whole.
        QBackingStore* store = window()->backingStore();
        if (store && painter.paintEngine()->paintDevice() == store->paintDevice()) {
            if ((QRegion(rect()) - event->region()).isEmpty()) {
                m_frames.swap();
                frame = &m_frames.shown();
            } else {
                m_frames.invalidate();
            }
        }
    }
    const ChartPaint at{painter, dpr, fittedGeometry(), palette(), font()};
    // The frame of the keyboard's focus belongs to the screen, not to a copied picture.
    m_layers.paint(at, *frame, *m_model, m_layout.xTexts(font()), m_title, hasFocus() && !m_paintingCopy);
}
