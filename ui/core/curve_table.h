// The chart's curves as tab-separated text, written a slice of rows at a time.
#pragma once

#include "ui/core/error_series.h"

#include <cstdint>
#include <string>
#include <vector>

// A header line ("Punto", then each curve's name), then one line per point
// number: the number and each curve's value at it, empty where a curve is
// shorter. Values are the shortest text that reads back as the same double,
// with `separator` as the decimal separator, so a spreadsheet pastes the
// curves as a table of their very values. The curves are kept copies: points
// appended or curves dropped meanwhile leave the table as it was.
class CurveTable {
public:
    struct Column {
        std::string name;  // UTF-8, without tabs or line breaks
        ErrorSeries series;
    };

    CurveTable(std::vector<Column> columns, std::string separator);

    // One line per point of the longest curve.
    std::int64_t rows() const { return m_rows; }
    // Appends the header line to `out`.
    void writeHeader(std::string& out) const;
    // Appends the lines of points begin .. end - 1 to `out`.
    void writeRows(std::int64_t begin, std::int64_t end, std::string& out) const;
    // At most this many characters per line of points.
    std::size_t maxLineLength() const;

private:
    std::vector<Column> m_columns;
    std::string m_separator;
    std::int64_t m_rows = 0;
};
