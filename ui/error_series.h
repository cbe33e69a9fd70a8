// The error chart's points: an unbounded series with a min/max pyramid over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Storage that grows in fixed-size chunks and never moves what it holds, so an
// append costs the same at the billionth point as at the first.
template <typename T>
class ChunkedArray {
public:
    static constexpr std::size_t kChunkShift = 16;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkShift;

    void push_back(const T& value);
    void clear();
    std::size_t size() const { return m_size; }
    T& operator[](std::size_t i) { return m_chunks[i >> kChunkShift][i & (kChunkSize - 1)]; }
    const T& operator[](std::size_t i) const { return m_chunks[i >> kChunkShift][i & (kChunkSize - 1)]; }
    T& back() { return (*this)[m_size - 1]; }
    // Bytes allocated for elements and the chunk table.
    std::size_t allocatedBytes() const;

private:
    void addChunk();

    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_size = 0;
};

// Y values indexed by their X (0, 1, 2, ...), with per-block minima and maxima
// in levels of 64 so that any range's extremes are found in O(log n).
class ErrorSeries {
public:
    // The positions of the first, lowest, highest and last point of a range.
    // Ties for lowest and highest go to the first such point.
    struct Extremes {
        std::int64_t first, min, max, last;
    };

    void append(double y);
    void clear();
    std::int64_t size() const { return static_cast<std::int64_t>(m_values.size()); }
    bool empty() const { return m_values.size() == 0; }
    double at(std::int64_t i) const { return m_values[static_cast<std::size_t>(i)]; }
    // Extremes of the points begin .. end - 1; requires 0 <= begin < end <= size().
    Extremes extremes(std::int64_t begin, std::int64_t end) const;
    // Bytes held for the values and the pyramid.
    std::size_t allocatedBytes() const;

private:
    struct Block {
        double min, max;
    };
    static constexpr std::size_t kFanout = 64;

    // Tier 0 is the values, tier t >= 1 is m_levels[t - 1].
    std::size_t tierSize(std::size_t tier) const;
    Block entry(std::size_t tier, std::size_t j) const;

    ChunkedArray<double> m_values;
    std::vector<ChunkedArray<Block>> m_levels;  // level k summarises 64^(k+1) points per entry
};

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

// The M4 envelope: for every pixel column the first, lowest, highest and last
// point in it, in X order and without repeats. Drawn as a line it lights the
// same pixels as all points would.
std::vector<std::int64_t> EnvelopeIndices(const ErrorSeries& series, int width);
