// The error chart's points: an unbounded series with a min/max pyramid over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// Storage that grows in chunks of 2^Shift elements and never moves what it
// holds, so an append costs the same at the billionth point as at the first.
template <typename T, std::size_t Shift = 16>
class ChunkedArray {
public:
    static constexpr std::size_t kChunkShift = Shift;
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

// Y values indexed by their X (0, 1, 2, ...), with the minimum and maximum of
// every block of 64 points and then of every 8 such entries, level upon
// level, so that any range's extremes are found in O(log n).
//
// A kept copy (kept()) shares the storage and sees the points there were when
// it was taken, however many are appended after: appending writes only past
// them and changes only the pyramid entries that cover the new points. The
// series that was cleared starts new storage, so a kept copy outlives clears.
class ErrorSeries {
public:
    struct Range {
        double min, max;
    };
    // The first, lowest, highest and last value of a run of consecutive points.
    struct RunEnvelope {
        double first, min, max, last;
    };

    ErrorSeries() = default;
    // A copy would be a second writer of the same storage: kept() is the way
    // to share one, and moving leaves an empty series behind.
    ErrorSeries(const ErrorSeries&) = delete;
    ErrorSeries& operator=(const ErrorSeries&) = delete;
    ErrorSeries(ErrorSeries&& other) noexcept;
    ErrorSeries& operator=(ErrorSeries&& other) noexcept;
    ~ErrorSeries() = default;

    // Only the series that holds the newest points of its storage appends:
    // never a kept copy of an earlier moment.
    void append(double y);
    void clear();
    // The points there are now, sharing their storage: copies no point.
    ErrorSeries kept() const;
    std::int64_t size() const { return static_cast<std::int64_t>(m_size); }
    bool empty() const { return m_size == 0; }
    double at(std::int64_t i) const { return values()[static_cast<std::size_t>(i)]; }
    // Lowest and highest value of the points begin .. end - 1; requires 0 <= begin < end <= size().
    Range range(std::int64_t begin, std::int64_t end) const;
    // The envelope of each run of points edges[j] .. edges[j + 1] - 1, left
    // to right, into `out`; requires 0 <= edges[0] < edges[1] < ... <= size().
    // Runs of about equal length cost O(log n) each, however long they are.
    void runEnvelopes(std::span<const std::int64_t> edges, std::vector<RunEnvelope>& out) const;
    // Bytes held for the values and the pyramid, whoever else shares them.
    std::size_t allocatedBytes() const;
    // Whether both share one storage.
    bool sharesStorageWith(const ErrorSeries& other) const { return m_storage == other.m_storage; }

private:
    // Level chunks of 1024 entries (16 KiB) keep the small upper levels from
    // each holding a large, nearly empty chunk.
    using Level = ChunkedArray<Range, 10>;

    std::size_t tierSize(std::size_t tier) const;
    const Range& entry(std::size_t tier, std::size_t i) const { return levels()[tier - 1][i]; }
    // Widens r by the entries begin .. end - 1 of a tier.
    void foldTier(std::size_t tier, std::size_t begin, std::size_t end, Range& r) const;
    // Widens r by the entries first + from .. first + to - 1 of a tier above
    // 0, first being the first of a block of siblings.
    void foldSiblings(std::size_t tier, std::size_t first, std::size_t from, std::size_t to, Range& r) const;
    // Widens `before` by the points from the start of the tier-k entry that
    // holds p up to p - 1, and `after` by those from p to that entry's end,
    // going down the tiers only where what is left could reach past them.
    // Either may be null (no run ends or starts at p).
    void foldAround(std::size_t p, std::size_t k, Range* before, Range* after) const;
    // Asks the memory for what the runs beside the edge p read first: the
    // points on either side of it, its tier-k entry and the blocks of
    // siblings it is split into on the next `depth` tiers below.
    void prefetchAround(std::size_t p, std::size_t k, std::size_t depth) const;

    struct Storage {
        ChunkedArray<double> values;
        std::vector<Level> levels;  // levels[t - 1] is tier t, see error_series.cpp
    };
    ErrorSeries(std::shared_ptr<Storage> storage, std::size_t size) : m_storage(std::move(storage)), m_size(size) {}
    const ChunkedArray<double>& values() const { return m_storage->values; }
    const std::vector<Level>& levels() const { return m_storage->levels; }

    std::shared_ptr<Storage> m_storage;  // none until the first point
    std::size_t m_size = 0;              // the points this series sees, from the first of its storage on
};
