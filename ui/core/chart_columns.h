// The error chart's pixel columns: which points each one holds, and their M4 envelope.
#pragma once

#include <cstdint>
#include <vector>

class ErrorSeries;

// Which pixel column of a plot `width` pixels wide each of n points falls in,
// the same mapping the line is drawn with: point i sits at column
// round(i * (width - 1) / (n - 1)), so point 0 is on the left edge and point
// n - 1 on the right one.
class PlotColumns {
public:
    PlotColumns(std::int64_t n, int width);
    int columnOf(std::int64_t i) const;
    // The first point whose column is c or further right (n if none).
    std::int64_t firstIndexOf(int c) const;

private:
    std::int64_t m_n;
    int m_width;
};

// One pixel column's share of the series: the values of its first, lowest, highest and last point.
struct ColumnEnvelope {
    int column;
    double first, min, max, last;
};

// The M4 envelope of the `count` points from `first` on, spread over `width`
// pixel columns as PlotColumns maps them: one entry for every column that
// holds at least one point, left to right. Where the series ends before
// first + count (a curve shorter than the view), its points stop there.
std::vector<ColumnEnvelope> Envelope(const ErrorSeries& series, std::int64_t first, std::int64_t count, int width);
// The same over every point of the series.
std::vector<ColumnEnvelope> Envelope(const ErrorSeries& series, int width);
