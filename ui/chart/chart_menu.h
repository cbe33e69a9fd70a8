// The error chart's context menu.
#pragma once

#include <QMenu>

#include <array>
#include <vector>

class ErrorChart;
class QAction;

// Built by its constructor each time the menu opens, in this order: "Conservar la curva",
// "Quitar curvas"; the threshold of the crossings; the vertical axis modes;
// "Mostrar sucesos", the event marks' own; "Leyenda" with its corners;
// "Ampliar gráfica" where the chart can be enlarged; "Copiar imagen", "Copiar datos".
// Each entry calls one of the chart's commands. A child of the chart, so that
// it goes with the chart even while it is open.
class ChartMenu : public QMenu {
    Q_OBJECT
public:
    explicit ChartMenu(ErrorChart& chart);
    ~ChartMenu() override;

private:
    // Enables, checks and words every entry for the chart as it is now.
    void refresh();

    ErrorChart& m_chart;
    QAction* m_keep = nullptr;
    QAction* m_remove = nullptr;
    QMenu* m_thresholdMenu = nullptr;
    std::array<QAction*, 4> m_thresholds{};
    std::vector<QAction*> m_axes;           // one a vertical axis mode, as YAxisModes() lists them
    std::vector<QAction*> m_legendCorners;  // as LegendCorner lists them
    QAction* m_copyImage = nullptr;
    QAction* m_copyData = nullptr;
};
