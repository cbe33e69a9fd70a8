// The error chart's event marks: what changed the run, along the bottom of the plot.
#pragma once

#include "training/run_events.h"
#include "ui/widgets/number_format.h"

#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <vector>

class ErrorChart;
class QMenu;

// A layer over the chart that marks each event of the run at the pixel
// column of the first point it acted on, following the chart's zoom and pan.
// Hidden until "Mostrar sucesos" is ticked in the chart's context menu; it
// takes no mouse events, so the chart under it works as without it.
class ChartEventMarks : public QWidget {
    Q_OBJECT
public:
    explicit ChartEventMarks(ErrorChart* chart);
    // A mark is a triangle 2 * kHalfWidth + 1 pixels wide: it reaches this
    // far past the plot's side edges.
    static constexpr int kHalfWidth = 3;

    // The events to mark; none until set.
    void setEvents(const RunEvents* events);
    void setNumberFormat(const NumberFormat& format);
    // "Mostrar sucesos": whether the marks are drawn.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // Adds the checkable "Mostrar sucesos" to a context menu of the chart.
    void addEventItems(QMenu& menu);
    // Repaints when the events changed since they were drawn.
    void refresh();

    // One mark: where it is drawn, and the events it stands for, all() [begin, end).
    struct Mark {
        int x = 0;  // the chart's pixel column
        std::size_t begin = 0, end = 0;
    };
    // The marks of the points on screen, left to right; several events in one
    // pixel column share a mark. An event after the newest point sits on the
    // right edge while the newest point is on screen.
    std::vector<Mark> marks() const;
    // What the mark under `pos` stands for, one line an event; empty off the marks.
    QString toolTipAt(QPoint pos) const;
    // An event in words: "Tasa 0,50 → 2,00", "Genes 1 → 3", ...
    static QString eventText(const RunEvent& event, const NumberFormat& format);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void describe();

    ErrorChart* m_chart;
    const RunEvents* m_events = nullptr;
    NumberFormat m_format;
    bool m_shown = false;
    std::uint64_t m_drawnRevision = 0;  // of the events last drawn and described
};
