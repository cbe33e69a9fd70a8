// The mapping of points to pixel columns, and the per-column envelope of the chart series.
#include "ui/core/chart_columns.h"

#include "ui/core/error_series.h"

#include <algorithm>
#include <cassert>

// Both directions are exact in 64-bit integers as long as 2 * n * width stays
// below 2^63, which covers any series on any screen.

PlotColumns::PlotColumns(std::int64_t n, int width) : m_n(n), m_width(width)
{
}

int PlotColumns::columnOf(std::int64_t i) const
{
    const std::int64_t gaps = m_n - 1;
    if (gaps <= 0)
        return 0;
    const std::int64_t span = m_width - 1;
    // round(i * span / gaps), halves up.
    return static_cast<int>((2 * i * span + gaps) / (2 * gaps));
}

std::int64_t PlotColumns::firstIndexOf(int c) const
{
    if (c <= 0)
        return 0;
    const std::int64_t gaps = m_n - 1;
    if (gaps <= 0)
        return m_n;
    const std::int64_t span = m_width - 1;
    // columnOf(i) >= c  <=>  2 * i * span + gaps >= 2 * c * gaps
    //                   <=>  i >= gaps * (2c - 1) / (2 * span)
    const std::int64_t num = gaps * (2 * static_cast<std::int64_t>(c) - 1);
    const std::int64_t den = 2 * span;
    return std::min((num + den - 1) / den, m_n);
}

std::vector<ColumnEnvelope> Envelope(const ErrorSeries& series, std::int64_t first, std::int64_t count, int width)
{
    std::vector<ColumnEnvelope> out;
    const std::int64_t held = std::min(count, series.size() - first);
    if (held < 1 || width < 1)
        return out;
    assert(0 <= first);
    const PlotColumns plot(count, width);

    // The columns that hold points, and where their runs of points start;
    // the last edge is the end of the stretch, or of the series within it.
    std::vector<int> columns;
    std::vector<std::int64_t> edges{first};
    columns.reserve(static_cast<std::size_t>(width));
    edges.reserve(static_cast<std::size_t>(width) + 1);
    for (int c = 0; c < width && edges.back() < first + held; ++c) {
        const std::int64_t end = first + std::min(c + 1 < width ? plot.firstIndexOf(c + 1) : count, held);
        if (end > edges.back()) {
            columns.push_back(c);
            edges.push_back(end);
        }
    }

    std::vector<ErrorSeries::RunEnvelope> runs;
    series.runEnvelopes(edges, runs);
    out.reserve(runs.size());
    for (std::size_t j = 0; j < runs.size(); ++j)
        out.push_back({columns[j], runs[j].first, runs[j].min, runs[j].max, runs[j].last});
    return out;
}

std::vector<ColumnEnvelope> Envelope(const ErrorSeries& series, int width)
{
    return Envelope(series, 0, series.size(), width);
}
