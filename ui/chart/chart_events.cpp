// The event marks over the error chart: where each goes, how it is drawn and named.
#include "ui/chart/chart_events.h"

#include "ui/chart/chart_style.h"
#include "ui/chart/error_chart.h"
#include "ui/core/chart_columns.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPainter>

#include <cstdlib>

namespace {

constexpr int kHeight = 6;      // a mark's height, standing on the plot's bottom edge
constexpr int kHoverReach = 4;  // how far beside a mark the cursor still names it

// Two decimals, three where the rate has a third: "0,50", "1,234".
QString RateText(double rate, const NumberFormat& format)
{
    QString text = format.fixed(rate, 3);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QColor ColorOf(const RunEvent& event)
{
    if (event.kind == RunEvent::Kind::Noise)
        return ChartStyle::noiseEventColor();
    return event.trainer == RunEvent::Trainer::Backprop ? ChartStyle::backpropEventColor()
                                                        : ChartStyle::geneticEventColor();
}

}  // namespace

ChartEventMarks::ChartEventMarks(ErrorChart* chart) : QWidget(chart), m_chart(chart)
{
    setObjectName(QStringLiteral("EventMarks"));
    setAccessibleName(QStringLiteral("Sucesos"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(chart->rect());
    chart->installEventFilter(this);
    hide();
}

void ChartEventMarks::setEvents(const RunEvents* events)
{
    m_events = events;
    update();
}

void ChartEventMarks::setNumberFormat(const NumberFormat& format)
{
    m_format = format;
    if (m_shown) {
        describe();
        update();
    }
}

void ChartEventMarks::setShown(bool shown)
{
    m_shown = shown;
    setVisible(shown);
    if (shown)
        m_drawnRevision = m_events ? m_events->revision() : 0;
    describe();
}

void ChartEventMarks::addEventItems(QMenu& menu)
{
    QAction* show = menu.addAction(QStringLiteral("Mostrar sucesos"));
    show->setCheckable(true);
    show->setChecked(m_shown);
    connect(show, &QAction::toggled, this, &ChartEventMarks::setShown);
}

void ChartEventMarks::refresh()
{
    if (!m_shown || !m_events || m_events->revision() == m_drawnRevision)
        return;
    m_drawnRevision = m_events->revision();
    describe();
    update();
}

void ChartEventMarks::describe()
{
    // What a screen reader hears of the marks: each event and the point it came before.
    QStringList parts;
    if (m_events)
        for (const RunEvent& event : m_events->all())
            parts.append(QStringLiteral("%1 (punto %2)").arg(eventText(event, m_format)).arg(event.point));
    const QString text = parts.isEmpty() ? QStringLiteral("sin sucesos") : parts.join(QStringLiteral("; "));
    if (text != accessibleDescription())
        setAccessibleDescription(text);
    // The marks' own object is never read out: the chart's description carries them.
    m_chart->refreshDescription();
}

std::vector<ChartEventMarks::Mark> ChartEventMarks::marks() const
{
    std::vector<Mark> out;
    if (!m_events || m_events->all().empty())
        return out;
    const QRect plot = m_chart->plotArea();
    const VisibleRange& range = m_chart->visibleRange();
    const std::int64_t count = range.count();
    // With no points yet every event sits at point 0, on the left edge.
    const std::int64_t first = count == 0 ? 0 : range.first();
    const std::int64_t last = count == 0 ? -1 : range.last();
    const bool showsNewest = last == count - 1;
    const auto [begin, end] = m_events->between(first, showsNewest ? count : last);
    const PlotColumns columns = m_chart->geometry().columns(range.size());
    for (std::size_t i = begin; i < end; ++i) {
        const std::int64_t point = m_events->all()[i].point;
        const int column = point > last ? (count == 0 ? 0 : plot.width() - 1) : columns.columnOf(point - first);
        const int x = plot.left() + column;
        if (!out.empty() && out.back().x == x)
            out.back().end = i + 1;
        else
            out.push_back({x, i, i + 1});
    }
    return out;
}

QString ChartEventMarks::toolTipAt(QPoint pos) const
{
    if (!m_shown)
        return {};
    const QRect plot = m_chart->plotArea();
    if (pos.y() < plot.bottom() - kHeight - 2 || pos.y() > plot.bottom() + 2)
        return {};
    const Mark* nearest = nullptr;
    const std::vector<Mark> all = marks();
    for (const Mark& mark : all)
        if (std::abs(mark.x - pos.x()) <= kHoverReach
            && (!nearest || std::abs(mark.x - pos.x()) < std::abs(nearest->x - pos.x())))
            nearest = &mark;
    if (!nearest)
        return {};
    QStringList lines;
    for (std::size_t i = nearest->begin; i < nearest->end; ++i)
        lines.append(eventText(m_events->all()[i], m_format));
    return lines.join(QLatin1Char('\n'));
}

QString ChartEventMarks::eventText(const RunEvent& event, const NumberFormat& format)
{
    const auto whole = [](double v) { return QString::number(static_cast<long long>(v)); };
    const bool backprop = event.trainer == RunEvent::Trainer::Backprop;
    switch (event.kind) {
    case RunEvent::Kind::Noise:
        return QStringLiteral("Añadir Ruido (amplitud %1)").arg(whole(event.to));
    case RunEvent::Kind::LearningRate:
        return QStringLiteral("Tasa %1 → %2").arg(RateText(event.from, format), RateText(event.to, format));
    case RunEvent::Kind::Interval:
        return QStringLiteral("Timer %1 ms → %2 ms").arg(whole(event.from), whole(event.to));
    case RunEvent::Kind::Genes:
        return QStringLiteral("Genes %1 → %2").arg(whole(event.from), whole(event.to));
    case RunEvent::Kind::Running:
        if (event.to != 0)
            return backprop ? QStringLiteral("Retropropagación en marcha")
                            : QStringLiteral("Algoritmo genético en marcha");
        return backprop ? QStringLiteral("Retropropagación detenida") : QStringLiteral("Algoritmo genético detenido");
    }
    return {};
}

void ChartEventMarks::paintEvent(QPaintEvent*)
{
    if (!m_events)
        return;
    const std::vector<Mark> all = marks();
    if (all.empty())
        return;
    QPainter painter(this);
    painter.setClipRect(m_chart->plotArea().adjusted(-kHalfWidth, 0, kHalfWidth, 0));
    const int base = m_chart->plotArea().bottom() - 1;
    for (const Mark& mark : all) {
        // A triangle on the plot's bottom edge, pointing up at the moment of
        // the change, built of whole pixel rows so that it sits centred on its column.
        const QColor color = ColorOf(m_events->all()[mark.end - 1]);
        for (int r = 0; r < kHeight; ++r) {
            const int half = kHalfWidth * (kHeight - 1 - r) / (kHeight - 1);
            painter.fillRect(QRect(mark.x - half, base - r, 2 * half + 1, 1), color);
        }
    }
}

bool ChartEventMarks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_chart && event->type() == QEvent::Resize)
        setGeometry(m_chart->rect());
    return QWidget::eventFilter(watched, event);
}
