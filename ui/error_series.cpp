#include "ui/error_series.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

// ---------------------------------------------------------------------------
// ChunkedArray

template <typename T>
void ChunkedArray<T>::addChunk()
{
    // Elements are written before they are read, so the chunk is left
    // uninitialised: its pages are only touched as the series reaches them.
    m_chunks.push_back(std::make_unique_for_overwrite<T[]>(kChunkSize));
}

template <typename T>
void ChunkedArray<T>::push_back(const T& value)
{
    if (m_size == m_chunks.size() * kChunkSize) [[unlikely]] addChunk();
    (*this)[m_size] = value;
    ++m_size;
}

template <typename T>
void ChunkedArray<T>::clear()
{
    std::vector<std::unique_ptr<T[]>>().swap(m_chunks);
    m_size = 0;
}

template <typename T>
std::size_t ChunkedArray<T>::allocatedBytes() const
{
    return m_chunks.size() * kChunkSize * sizeof(T) +
           m_chunks.capacity() * sizeof(std::unique_ptr<T[]>);
}

template class ChunkedArray<double>;
template class ChunkedArray<ErrorSeries::Block>;

// ---------------------------------------------------------------------------
// ErrorSeries
//
// The pyramid is seen as tiers: tier 0 is the values themselves and tier t >= 1
// is m_levels[t - 1], whose entry j summarises entries 64j .. 64j + 63 of tier
// t - 1. A tier above t exists exactly when tier t has more than 64 entries, so
// the top tier never holds more than 64 and a query never scans more than that
// many entries at the top.

namespace {

constexpr std::size_t kTierShift = 6;  // log2 of the fanout

}  // namespace

std::size_t ErrorSeries::tierSize(std::size_t tier) const
{
    return tier == 0 ? m_values.size() : m_levels[tier - 1].size();
}

ErrorSeries::Block ErrorSeries::entry(std::size_t tier, std::size_t j) const
{
    if (tier == 0) {
        const double v = m_values[j];
        return {v, v};
    }
    return m_levels[tier - 1][j];
}

void ErrorSeries::append(double y)
{
    const std::size_t i = m_values.size();
    m_values.push_back(y);

    std::size_t shift = kTierShift;
    for (auto& level : m_levels) {
        const std::size_t j = i >> shift;
        if (j == level.size()) {
            level.push_back({y, y});
        } else {
            // Unconditional stores: whether a point is a new extreme is
            // unpredictable, and min/max instructions do not branch.
            Block& b = level.back();
            b.min = std::min(b.min, y);
            b.max = std::max(b.max, y);
        }
        shift += kTierShift;
    }

    // The top tier just went past 64 entries: put a tier over it. This happens
    // once per tier, at its 65th entry, so the new tier has two entries.
    const std::size_t top = m_levels.size();
    const std::size_t below = tierSize(top);
    if (below > kFanout) {
        ChunkedArray<Block> level;
        for (std::size_t start = 0; start < below; start += kFanout) {
            Block b = entry(top, start);
            const std::size_t stop = std::min(start + kFanout, below);
            for (std::size_t k = start + 1; k < stop; ++k) {
                const Block e = entry(top, k);
                if (e.min < b.min) b.min = e.min;
                if (e.max > b.max) b.max = e.max;
            }
            level.push_back(b);
        }
        m_levels.push_back(std::move(level));
    }
}

void ErrorSeries::clear()
{
    m_values.clear();
    std::vector<ChunkedArray<Block>>().swap(m_levels);
}

ErrorSeries::Extremes ErrorSeries::extremes(std::int64_t begin, std::int64_t end) const
{
    assert(0 <= begin && begin < end && end <= size());

    // Split [begin, end) into runs of whole entries, each on the highest tier
    // it can use: partial blocks at both ends on the lower tiers, whole blocks
    // in the middle on the upper ones. Runs are kept in X order so that the
    // first strictly better entry seen is also the lowest-indexed one.
    struct Run {
        std::size_t tier, begin, end;
    };
    constexpr std::size_t kMaxTiers = 64 / kTierShift + 2;
    std::array<Run, kMaxTiers> left{};
    std::array<Run, kMaxTiers> right{};
    std::size_t nLeft = 0;
    std::size_t nRight = 0;

    std::size_t lo = static_cast<std::size_t>(begin);
    std::size_t hi = static_cast<std::size_t>(end);
    const std::size_t topTier = m_levels.size();
    for (std::size_t tier = 0;; ++tier) {
        const std::size_t loUp = (lo + kFanout - 1) >> kTierShift;
        const std::size_t hiUp = hi >> kTierShift;
        if (tier == topTier || loUp >= hiUp) {
            left[nLeft++] = {tier, lo, hi};
            break;
        }
        left[nLeft++] = {tier, lo, loUp << kTierShift};
        right[nRight++] = {tier, hiUp << kTierShift, hi};
        lo = loUp;
        hi = hiUp;
    }

    Block best = entry(0, static_cast<std::size_t>(begin));
    std::size_t minTier = 0, minAt = static_cast<std::size_t>(begin);
    std::size_t maxTier = 0, maxAt = minAt;
    auto scan = [&](const Run& run) {
        for (std::size_t j = run.begin; j < run.end; ++j) {
            const Block e = entry(run.tier, j);
            if (e.min < best.min) {
                best.min = e.min;
                minTier = run.tier;
                minAt = j;
            }
            if (e.max > best.max) {
                best.max = e.max;
                maxTier = run.tier;
                maxAt = j;
            }
        }
    };
    for (std::size_t r = 0; r < nLeft; ++r) scan(left[r]);
    for (std::size_t r = nRight; r-- > 0;) scan(right[r]);

    // Walk down from the winning entry to the first value that equals its
    // minimum (or maximum): at each tier, the first child holding that value.
    auto descend = [&](std::size_t tier, std::size_t at, double target, bool isMin) {
        while (tier > 0) {
            --tier;
            const std::size_t first = at << kTierShift;
            const std::size_t stop = std::min(first + kFanout, tierSize(tier));
            std::size_t k = first;
            for (; k + 1 < stop; ++k) {
                const Block e = entry(tier, k);
                if ((isMin ? e.min : e.max) == target) break;
            }
            at = k;
        }
        return static_cast<std::int64_t>(at);
    };

    return {begin, descend(minTier, minAt, best.min, true), descend(maxTier, maxAt, best.max, false),
            end - 1};
}

std::size_t ErrorSeries::allocatedBytes() const
{
    std::size_t bytes = m_values.allocatedBytes() + m_levels.capacity() * sizeof(ChunkedArray<Block>);
    for (const auto& level : m_levels) bytes += level.allocatedBytes();
    return bytes;
}

// ---------------------------------------------------------------------------
// PlotColumns
//
// Both directions are exact in 64-bit integers as long as 2 * n * width stays
// below 2^63, which covers any series on any screen.

PlotColumns::PlotColumns(std::int64_t n, int width) : m_n(n), m_width(width) {}

int PlotColumns::columnOf(std::int64_t i) const
{
    const std::int64_t gaps = m_n - 1;
    if (gaps <= 0) return 0;
    const std::int64_t span = m_width - 1;
    // round(i * span / gaps), halves up.
    return static_cast<int>((2 * i * span + gaps) / (2 * gaps));
}

std::int64_t PlotColumns::firstIndexOf(int c) const
{
    if (c <= 0) return 0;
    const std::int64_t gaps = m_n - 1;
    if (gaps <= 0) return m_n;
    const std::int64_t span = m_width - 1;
    // columnOf(i) >= c  <=>  2 * i * span + gaps >= 2 * c * gaps
    //                   <=>  i >= gaps * (2c - 1) / (2 * span)
    const std::int64_t num = gaps * (2 * static_cast<std::int64_t>(c) - 1);
    const std::int64_t den = 2 * span;
    return std::min((num + den - 1) / den, m_n);
}

// ---------------------------------------------------------------------------
// EnvelopeIndices

std::vector<std::int64_t> EnvelopeIndices(const ErrorSeries& series, int width)
{
    std::vector<std::int64_t> out;
    if (series.empty()) return out;
    const std::int64_t n = series.size();
    const PlotColumns columns(n, width);
    out.reserve(static_cast<std::size_t>(std::min<std::int64_t>(n, 4 * static_cast<std::int64_t>(width))));

    std::int64_t begin = columns.firstIndexOf(0);
    for (int c = 0; c < width; ++c) {
        const std::int64_t end = columns.firstIndexOf(c + 1);
        if (begin < end) {
            const ErrorSeries::Extremes e = series.extremes(begin, end);
            const std::int64_t a = std::min(e.min, e.max);
            const std::int64_t b = std::max(e.min, e.max);
            out.push_back(e.first);
            if (a != e.first) out.push_back(a);
            if (b != a) out.push_back(b);
            if (e.last != b) out.push_back(e.last);
        }
        begin = end;
    }
    return out;
}
