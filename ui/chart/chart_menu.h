// The error chart's context menu.
#pragma once

#include <QObject>

#include <array>

class ErrorChart;
class QAction;
class QMenu;

// Built once by its constructor, in this order: "Conservar la curva",
// "Quitar curvas"; the threshold of the crossings; the three vertical axes;
// a section for what happened during the run; "Copiar imagen", "Copiar
// datos". Each entry calls one of the chart's commands.
class ChartMenu : public QObject {
    Q_OBJECT
public:
    explicit ChartMenu(ErrorChart& chart);
    ~ChartMenu() override;

    QMenu* menu() const { return m_menu; }
    // Where the section of what happened goes: its entries are inserted
    // before this separator.
    QAction* eventsSection() const { return m_eventsSection; }
    // Enables, checks and words every entry for the chart as it is now.
    void refresh();

private:
    ErrorChart& m_chart;
    QMenu* m_menu = nullptr;
    QAction* m_keep = nullptr;
    QAction* m_remove = nullptr;
    QMenu* m_thresholdMenu = nullptr;
    std::array<QAction*, 4> m_thresholds{};
    std::array<QAction*, 3> m_axes{};
    QAction* m_eventsSection = nullptr;
    QAction* m_copyImage = nullptr;
    QAction* m_copyData = nullptr;
};
