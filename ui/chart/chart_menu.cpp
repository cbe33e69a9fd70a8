// The error chart's context menu: its entries, their order and their commands.
#include "ui/chart/chart_menu.h"

#include "ui/chart/chart_events.h"
#include "ui/chart/error_chart.h"
#include "ui/widgets/popup_menu.h"

#include <QActionGroup>
#include <QContextMenuEvent>

namespace {

// The thresholds a crossing can be marked at, the first point below each.
constexpr std::array<double, 4> kThresholds = {0.5, 0.1, 0.05, 0.01};

// The legend's places in the "Leyenda" submenu, in the order of LegendCorner.
struct LegendCornerEntry {
    LegendCorner corner;
    const char* text;
};
// The constructor adds one action for each entry in this order, and refresh() pairs them again by
// index.
constexpr std::array<LegendCornerEntry, 5> kLegendCorners = {{
    {LegendCorner::TopRight, "Arriba a la derecha"},
    {LegendCorner::TopLeft, "Arriba a la izquierda"},
    {LegendCorner::BottomLeft, "Abajo a la izquierda"},
    {LegendCorner::BottomRight, "Abajo a la derecha"},
    {LegendCorner::Hidden, "Oculta"},
}};

}  // namespace

// Builds the entries from top to bottom, with the chart as the parent and as the receiver of their
// commands. Texts and ticks that depend on the chart's state are left to refresh(), which runs at
// the end.
ChartMenu::ChartMenu(ErrorChart& chart) : QMenu(&chart), m_chart(chart)
{
    setObjectName(QStringLiteral("ChartMenu"));
    m_keep = addAction(QStringLiteral("Conservar la curva"), &chart, &ErrorChart::keepCurve);
    m_remove = addAction(QStringLiteral("Quitar curvas"), &chart, &ErrorChart::removeKeptCurves);
    addSeparator();

    m_thresholdMenu = addMenu(QStringLiteral("Umbral"));
    // An action group is exclusive by default, so picking one threshold unticks the one before.
    auto* thresholds = new QActionGroup(m_thresholdMenu);
    for (std::size_t k = 0; k < kThresholds.size(); ++k) {
        const double threshold = kThresholds[k];
        // The text stays empty until refresh() writes the number in the chart's format. The
        // threshold is captured by value, as the command runs long after the loop has ended.
        m_thresholds[k] = m_thresholdMenu->addAction(QString(), &chart,
                                                     [&chart, threshold] { chart.setCrossingThreshold(threshold); });
        m_thresholds[k]->setCheckable(true);
        thresholds->addAction(m_thresholds[k]);
    }
    addSeparator();

    auto* axes = new QActionGroup(this);
    for (const YAxisModeInfo& info : YAxisModes()) {
        const YAxisMode mode = info.mode;
        QAction* axis =
            addAction(QString::fromUtf8(info.menuText), &chart, [&chart, mode] { chart.setYAxisMode(mode); });
        axis->setCheckable(true);
        axes->addAction(axis);
        // Kept in the order of YAxisModes(), which refresh() relies on to find each action's mode.
        m_axes.push_back(axis);
    }
    addSeparator();
    // The event entries are added by the chart's event marks, at this place between the axis modes
    // and the legend.
    chart.eventMarks()->addEventItems(*this);
    QMenu* legend = addMenu(QStringLiteral("Leyenda"));
    legend->setObjectName(QStringLiteral("LegendMenu"));
    auto* corners = new QActionGroup(legend);
    for (const LegendCornerEntry& entry : kLegendCorners) {
        const LegendCorner corner = entry.corner;
        // Sets the entry that hides the legend apart from the four corners.
        if (corner == LegendCorner::Hidden)
            legend->addSeparator();
        QAction* action = legend->addAction(QString::fromUtf8(entry.text), &chart,
                                            [&chart, corner] { chart.setLegendCorner(corner); });
        action->setCheckable(true);
        corners->addAction(action);
        m_legendCorners.push_back(action);
    }
    addSeparator();

    // Asked only while the menu is built; refresh() does not add or remove this entry.
    if (chart.canEnlarge()) {
        addAction(QStringLiteral("Ampliar gráfica"), &chart, &ErrorChart::enlarge);
        addSeparator();
    }

    m_copyImage = addAction(QStringLiteral("Copiar imagen"), &chart, &ErrorChart::copyImage);
    m_copyData = addAction(QStringLiteral("Copiar datos"), &chart, &ErrorChart::copyData);
    // Last, because it goes through the actions stored above.
    refresh();
}

ChartMenu::~ChartMenu() = default;

// Brings the entries in line with the chart. Ticking with setChecked() does not emit triggered(),
// which the commands are connected to, so nothing is set on the chart from here.
void ChartMenu::refresh()
{
    m_keep->setEnabled(!m_chart.series().empty());
    m_remove->setEnabled(!m_chart.keptCurves().empty());
    for (std::size_t k = 0; k < kThresholds.size(); ++k) {
        m_thresholds[k]->setText(m_chart.numberFormat().shortest(kThresholds[k]));
        // Compared exactly: a threshold that is not one of the table's values leaves all of them
        // unticked.
        m_thresholds[k]->setChecked(kThresholds[k] == m_chart.crossingThreshold());
    }
    for (std::size_t k = 0; k < m_axes.size(); ++k)
        m_axes[k]->setChecked(YAxisModes()[k].mode == m_chart.yAxisMode());
    for (std::size_t k = 0; k < m_legendCorners.size(); ++k)
        m_legendCorners[k]->setChecked(kLegendCorners[k].corner == m_chart.legendCorner());
    const bool anyPoints = !m_chart.series().empty() || !m_chart.keptCurves().empty();
    // Either the chart's own points or a kept curve is enough to copy, but not while an earlier
    // copy is still running.
    m_copyData->setEnabled(anyPoints && !m_chart.isCopyingData());
}

void ErrorChart::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard the menu opens at the middle of the plot, which the
    // focus frame surrounds; from the mouse, at the pointer.
    const QPoint at =
        event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(plotArea().center()) : event->globalPos();
    // A new menu for each request, so its constructor reads the chart's state as it is now.
    PopUpMenu(new ChartMenu(*this), at);
    // An accepted event is not passed on to the parent widget, which could otherwise open a menu
    // of its own.
    event->accept();
}
