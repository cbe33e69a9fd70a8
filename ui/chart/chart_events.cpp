// The event marks over the error chart: where each goes, how it is drawn and named.
#include "ui/chart/chart_events.h"

#include "ui/chart/chart_style.h"
#include "ui/core/chart_viewport.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Keeps a transparent layer over the chart that turns the model's events into small triangles,
// hover texts and one accessible description. Painting and hovering both start from marks(), which
// asks the viewport for places in the plot and shifts them to widget columns, so the two agree on
// position. The events' revision number drives updates: refresh() compares it with the one last
// drawn, and describe() uses the distance between revisions to decide how much text to rewrite.
// The plot rectangle is fetched through a callback at each use, so a changed layout is picked up
// without being told.
constexpr int kHeight = 6;      // a mark's height, standing on the plot's bottom edge
constexpr int kHoverReach = 4;  // how far beside a mark the cursor still names it

// Noise is tested first because its colour does not depend on the trainer; the other kinds are
// coloured by trainer alone.
QColor ColorOf(const RunEvent& event)
{
    if (event.kind == RunEvent::Kind::Noise)
        return ChartStyle::noiseEventColor();
    return event.trainer == RunEvent::Trainer::Backprop ? ChartStyle::backpropEventColor()
                                                        : ChartStyle::geneticEventColor();
}

}  // namespace

// The viewport is held by reference, so it must outlive this widget. The explicit hide() matters:
// a child widget would otherwise appear along with its parent, while m_shown still says false.
ChartEventMarks::ChartEventMarks(QWidget* chart, const ChartViewport& viewport, std::function<QRect()> plotArea)
    : QWidget(chart), m_chart(chart), m_viewport(viewport), m_plotArea(std::move(plotArea))
{
    setObjectName(QStringLiteral("EventMarks"));
    setAccessibleName(QStringLiteral("Sucesos"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(chart->rect());
    chart->installEventFilter(this);
    hide();
}

const RunEvents* ChartEventMarks::events() const
{
    return m_viewport.model().events();
}

void ChartEventMarks::setNumberFormat(const NumberFormat& format)
{
    m_format = format;
    // describe() detects changes in the events, not in the format, so the old texts must be
    // dropped here. While hidden, the rewriting waits for setShown().
    forgetDescription();
    if (m_shown) {
        describe();
        update();
    }
}

void ChartEventMarks::setShown(bool shown)
{
    m_shown = shown;
    setVisible(shown);
    // Recording the revision now keeps the next refresh() from repeating the work. The describe()
    // below also catches up on events that came while hidden, when refresh() returns early.
    if (shown)
        m_drawnRevision = events() ? events()->revision() : 0;
    describe();
}

void ChartEventMarks::addEventItems(QMenu& menu)
{
    QAction* show = menu.addAction(QStringLiteral("Mostrar sucesos"));
    show->setCheckable(true);
    // The tick is set before the connection is made, so opening the menu does not itself call
    // setShown().
    show->setChecked(m_shown);
    connect(show, &QAction::toggled, this, &ChartEventMarks::setShown);
}

void ChartEventMarks::refresh()
{
    if (!m_shown || !events() || events()->revision() == m_drawnRevision)
        return;
    m_drawnRevision = events()->revision();
    describe();
    update();
}

void ChartEventMarks::forgetDescription()
{
    m_description.clear();
    m_describedEnds.clear();
}

void ChartEventMarks::describe()
{
    // What a screen reader hears of the marks: each event and the point it
    // came before. A change of the events adds one at the end, or alters or
    // takes back the last one there is (a setting dragged on at the same
    // point); a clear drops them all. So after `changes` changes that left
    // `grown` more events, at most (changes - grown) / 2 were taken back,
    // and every event below the last one left then is as it was: the text
    // of those stays, the rest is written again.
    const RunEvents* now = events();
    if (!now || now != m_describedEvents || now->clears() != m_describedClears)
        forgetDescription();
    // With three events described, an addition gives changes 1, grown 1, altered 0, and all three
    // texts stay. Altering the last gives 1, 0, 1 and keeps two. Taking it back gives 1, -1, 2 and
    // keeps one, so the second is written again though it may be unchanged.
    const std::uint64_t changes = now ? now->revision() - m_describedRevision : 0;
    m_describedEvents = now;
    m_describedClears = now ? now->clears() : 0;
    m_describedRevision = now ? now->revision() : 0;
    const std::vector<RunEvent> none;
    const std::vector<RunEvent>& all = now ? now->all() : none;
    const auto described = static_cast<std::int64_t>(m_describedEnds.size());
    const auto grown = static_cast<std::int64_t>(all.size()) - described;
    const auto altered = static_cast<std::int64_t>(changes) - grown;  // changes that were not additions, and more
    std::int64_t kept = std::min(static_cast<std::int64_t>(all.size()), described);
    if (altered > 0)
        kept = std::clamp<std::int64_t>(described - 1 - altered / 2, 0, kept);
    m_describedEnds.resize(static_cast<std::size_t>(kept));
    // The zero test comes first because back() on an empty vector is undefined. Each stored end
    // lies before the next separator, so cutting there leaves no dangling "; ".
    m_description.truncate(kept == 0 ? 0 : m_describedEnds.back());
    for (auto i = static_cast<std::size_t>(kept); i < all.size(); ++i) {
        if (i > 0)
            m_description += QStringLiteral("; ");
        m_description += QStringLiteral("%1 (punto %2)").arg(eventText(all[i], m_format)).arg(all[i].point);
        m_describedEnds.push_back(m_description.size());
        ++m_textsWritten;
    }
    const QString text = all.empty() ? QStringLiteral("sin sucesos") : m_description;
    if (text.size() != accessibleDescription().size() || text != accessibleDescription())
        setAccessibleDescription(text);
}

std::vector<ChartEventMarks::Mark> ChartEventMarks::marks() const
{
    std::vector<Mark> out;
    const QRect plot = m_plotArea();
    std::vector<EventPlace> places;
    m_viewport.eventPlaces(plot.width(), places);
    out.reserve(places.size());
    for (const EventPlace& place : places)
        out.push_back({plot.left() + place.column, place.begin, place.end});
    return out;
}

QString ChartEventMarks::toolTipAt(QPoint pos) const
{
    if (!m_shown)
        return {};
    const QRect plot = m_plotArea();
    // The band that answers is a little taller than the marks, reaching two pixels below the
    // plot's bottom edge.
    if (pos.y() < plot.bottom() - kHeight - 2 || pos.y() > plot.bottom() + 2)
        return {};
    // This points into the local vector below, so that vector has to live until the lines are
    // built. The strict comparison lets the earlier mark win a tie: with marks at 100 and 106 and
    // the cursor at 103, the one at 100 is named.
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
        lines.append(eventText(events()->all()[i], m_format));
    return lines.join(QLatin1Char('\n'));
}

QString ChartEventMarks::eventText(const RunEvent& event, const NumberFormat& format)
{
    // The cast drops any fraction, so 2.9 is written as 2.
    const auto whole = [](double v) { return QString::number(static_cast<long long>(v)); };
    const bool backprop = event.trainer == RunEvent::Trainer::Backprop;
    switch (event.kind) {
    case RunEvent::Kind::Noise:
        return QStringLiteral("Añadir Ruido (amplitud %1)").arg(whole(event.to));
    case RunEvent::Kind::LearningRate:
        return QStringLiteral("Tasa %1 → %2").arg(format.rate(event.from), format.rate(event.to));
    case RunEvent::Kind::Interval:
        return QStringLiteral("Timer %1 ms → %2 ms").arg(whole(event.from), whole(event.to));
    case RunEvent::Kind::Genes:
        return QStringLiteral("Genes %1 → %2").arg(whole(event.from), whole(event.to));
    case RunEvent::Kind::Running:
        // For this kind `to` acts as a flag: nonzero means started, zero means stopped.
        if (event.to != 0)
            return backprop ? QStringLiteral("Retropropagación en marcha")
                            : QStringLiteral("Algoritmo genético en marcha");
        return backprop ? QStringLiteral("Retropropagación detenida") : QStringLiteral("Algoritmo genético detenido");
    }
    return {};
}

void ChartEventMarks::paintEvent(QPaintEvent*)
{
    // drawing() dereferences events() without a check, so painting stops here when there are none
    // to read.
    if (!events())
        return;
    const std::vector<Mark> all = marks();
    if (all.empty())
        return;
    QPainter painter(this);
    painter.setClipRect(clip());
    for (const Mark& mark : all) {
        const Drawn drawn = drawing(mark);
        for (const QRect& row : drawn.rows)
            painter.fillRect(row, drawn.color);
    }
}

ChartEventMarks::Drawn ChartEventMarks::drawing(const Mark& mark) const
{
    Drawn drawn;
    const int base = m_plotArea().bottom() - 1;
    drawn.rows.reserve(kHeight);
    for (int r = 0; r < kHeight; ++r) {
        // Integer division narrows the triangle in steps: for rows 0 to 5 the half width is 3, 2,
        // 1, 1, 0, 0, giving widths of 7, 5, 3, 3, 1 and 1 pixels. The odd widths keep every row
        // centred on the mark's column.
        const int half = kHalfWidth * (kHeight - 1 - r) / (kHeight - 1);
        drawn.rows.emplace_back(mark.x - half, base - r, 2 * half + 1, 1);
    }
    // The mark must stand for at least one event, or end - 1 would not belong to it.
    drawn.color = ColorOf(events()->all()[mark.end - 1]);
    return drawn;
}

QRect ChartEventMarks::clip() const
{
    return m_plotArea().adjusted(-kHalfWidth, 0, kHalfWidth, 0);
}

bool ChartEventMarks::eventFilter(QObject* watched, QEvent* event)
{
    // No layout manages this layer, so it follows the chart's size here; that keeps its
    // coordinates equal to the chart's. The event is then passed on, so the chart still handles
    // its own resize.
    if (watched == m_chart && event->type() == QEvent::Resize)
        setGeometry(m_chart->rect());
    return QWidget::eventFilter(watched, event);
}
