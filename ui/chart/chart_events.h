// The error chart's event marks: what changed the run, along the bottom of the plot.
#pragma once

#include "training/run_events.h"
#include "ui/core/event_places.h"
#include "ui/widgets/number_format.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class ChartViewport;
class QMenu;

// A layer over a chart that marks each event of its model at the pixel column
// of the first point it acted on, following the view's zoom and pan. Hidden
// until "Mostrar sucesos" is ticked in the chart's context menu; it takes no
// mouse events, so the chart under it works as without it. A mark costs the
// same at any number of events: the marks are placed one binary search
// each, and what a screen reader hears of the events is written once per
// event, as they come.
class ChartEventMarks : public QWidget {
    Q_OBJECT
public:
    // Over `chart`, marking the events of `viewport`'s model on the plot that
    // `plotArea` gives. What a screen reader is told of them is this widget's
    // description, which the chart's own description carries.
    ChartEventMarks(QWidget* chart, const ChartViewport& viewport, std::function<QRect()> plotArea);
    // A mark is a triangle 2 * kHalfWidth + 1 pixels wide: it reaches this
    // far past the plot's side edges.
    static constexpr int kHalfWidth = 3;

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
    // A mark's drawing: a triangle on the plot's bottom edge, pointing up at
    // the moment of the change, as whole pixel rows centred on its column,
    // in the colour of the newest event it stands for.
    struct Drawn {
        std::vector<QRect> rows;
        QColor color;
    };
    Drawn drawing(const Mark& mark) const;
    // Where the marks may be drawn: the plot and the half marks past its sides.
    QRect clip() const;
    // What the mark under `pos` stands for, one line an event; empty off the marks.
    QString toolTipAt(QPoint pos) const;
    // An event in words: "Tasa 0,50 → 2,00", "Genes 1 → 3", ...
    static QString eventText(const RunEvent& event, const NumberFormat& format);
    // Event texts written for the screen reader's description so far: one
    // per event as they come, all again after a clear or a new number format.
    std::uint64_t eventTextsWritten() const { return m_textsWritten; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const RunEvents* events() const;
    // Brings what a screen reader hears up to the events now.
    void describe();
    // Forgets the description: the next describe() writes it from the first event.
    void forgetDescription();

    QWidget* m_chart;
    const ChartViewport& m_viewport;
    std::function<QRect()> m_plotArea;
    NumberFormat m_format;
    bool m_shown = false;
    std::uint64_t m_drawnRevision = 0;  // of the events last drawn and described
    // The description as written: the text, where each event's part of it
    // ends, and the clears of the events it was written after.
    QString m_description;
    std::vector<qsizetype> m_describedEnds;
    std::uint64_t m_describedClears = 0;
    std::uint64_t m_describedRevision = 0;
    const RunEvents* m_describedEvents = nullptr;
    std::uint64_t m_textsWritten = 0;
};
