// Copying the chart's curves to the clipboard as text, a slice at a time.
#pragma once

#include "ui/core/curve_table.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>

// Writes a table of curves into one text, a slice of rows per turn of the
// event loop, each slice stopping once it has taken kSliceMs, and puts the
// text on the clipboard when the last row is written. Ten million points
// take about a second this way while the window keeps drawing.
class CurveCopy : public QObject {
    Q_OBJECT
public:
    static constexpr int kSliceMs = 8;  // half a display frame

    explicit CurveCopy(QObject* parent);

    // Starts copying `table`; a copy under way is given up.
    void start(CurveTable table);
    bool running() const { return m_table.has_value(); }
    // Slices written by the copy under way or the last one.
    int slices() const { return m_slices; }
    // The longest slice of the last copy, in microseconds.
    std::int64_t longestSliceUs() const { return m_longestUs; }

signals:
    void finished();

private:
    void slice();

    std::optional<CurveTable> m_table;
    std::int64_t m_next = 0;  // the first row not written yet
    QString m_text;
    QTimer m_timer;
    int m_slices = 0;
    std::int64_t m_longestUs = 0;
};
