// Chunked storage and the min/max pyramid of the chart series: appending, and
// the extremes of a range.
#include "ui/core/error_series.h"

#include "ui/core/series_folds.h"

#include <algorithm>
#include <cassert>
#include <utility>

using namespace series_folds;

// ---------------------------------------------------------------------------
// ChunkedArray

template <typename T, std::size_t Shift>
void ChunkedArray<T, Shift>::addChunk()
{
    // Elements are written before they are read, so the chunk is left
    // uninitialised: its pages are only touched as the series reaches them.
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    m_chunks.push_back(std::make_unique_for_overwrite<T[]>(kChunkSize));
#else
    // The same without C++20's helper, which emscripten's libc++ 13 lacks.
    m_chunks.push_back(std::unique_ptr<T[]>(new T[kChunkSize]));
#endif
}

template <typename T, std::size_t Shift>
void ChunkedArray<T, Shift>::push_back(const T& value)
{
    if (m_size == m_chunks.size() * kChunkSize) [[unlikely]]
        addChunk();
    (*this)[m_size] = value;
    ++m_size;
}

template <typename T, std::size_t Shift>
void ChunkedArray<T, Shift>::clear()
{
    std::vector<std::unique_ptr<T[]>>().swap(m_chunks);
    m_size = 0;
}

template <typename T, std::size_t Shift>
std::size_t ChunkedArray<T, Shift>::allocatedBytes() const
{
    return m_chunks.size() * kChunkSize * sizeof(T) + m_chunks.capacity() * sizeof(std::unique_ptr<T[]>);
}

template class ChunkedArray<double>;
template class ChunkedArray<ErrorSeries::Range, 10>;

ErrorSeries::ErrorSeries(ErrorSeries&& other) noexcept
    : m_storage(std::exchange(other.m_storage, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

ErrorSeries& ErrorSeries::operator=(ErrorSeries&& other) noexcept
{
    m_storage = std::exchange(other.m_storage, nullptr);
    m_size = std::exchange(other.m_size, 0);
    return *this;
}

ErrorSeries ErrorSeries::kept() const
{
    return {m_storage, m_size};
}

std::size_t ErrorSeries::tierSize(std::size_t tier) const
{
    return tier == 0 ? values().size() : levels()[tier - 1].size();
}

void ErrorSeries::foldTier(std::size_t tier, std::size_t begin, std::size_t end, Range& r) const
{
    if (tier == 0)
        foldChunked(values(), begin, end, r, foldValues);
    else
        foldChunked(levels()[tier - 1], begin, end, r, foldEntries);
}

void ErrorSeries::append(double y)
{
    if (!m_storage)
        m_storage = std::make_shared<Storage>();
    // A kept copy of an earlier moment would write over points it does not see.
    assert(m_size == m_storage->values.size());
    ChunkedArray<double>& stored = m_storage->values;
    std::vector<Level>& tiers = m_storage->levels;
    const std::size_t i = stored.size();
    stored.push_back(y);
    ++m_size;

    if ((i & ((std::size_t{1} << kValueShift) - 1)) != 0) [[likely]] {
        // Inside a tier-1 block no entry is added. The open (last) entry of
        // each tier holds the values of the open entry below it, so the first
        // one that already spans y spans it on every tier above too; most
        // points stop at tier 1.
        for (Level& level : tiers) {
            Range& e = level.back();
            if (e.min <= y && y <= e.max)
                return;
            e.min = std::min(e.min, y);
            e.max = std::max(e.max, y);
        }
        return;
    }

    std::size_t mask = (std::size_t{1} << kValueShift) - 1;
    for (Level& level : tiers) {
        if ((i & mask) == 0) {
            level.push_back({y, y});
        } else {
            Range& e = level.back();
            e.min = std::min(e.min, y);
            e.max = std::max(e.max, y);
        }
        mask = (mask << kLevelShift) | ((std::size_t{1} << kLevelShift) - 1);
    }

    // The top tier just went past its fanout: put a tier over it. This happens
    // once per tier, so the new tier starts with two entries.
    const std::size_t top = tiers.size();
    const std::size_t below = tierSize(top);
    const std::size_t fanout = std::size_t{1} << fanoutShift(top);
    if (below > fanout) {
        Level level;
        for (std::size_t start = 0; start < below; start += fanout) {
            Range e = kNothing;
            foldTier(top, start, std::min(start + fanout, below), e);
            level.push_back(e);
        }
        tiers.push_back(std::move(level));
    }
}

void ErrorSeries::clear()
{
    // Kept copies hold on to the old storage; the next point starts a new one.
    m_storage.reset();
    m_size = 0;
}

ErrorSeries::Range ErrorSeries::range(std::int64_t begin, std::int64_t end) const
{
    assert(0 <= begin && begin < end && end <= size());

    // Partial blocks at both ends on the lower tiers, whole blocks in the
    // middle on the highest tier they fit.
    Range r = kNothing;
    auto lo = static_cast<std::size_t>(begin);
    auto hi = static_cast<std::size_t>(end);
    const std::size_t top = levels().size();
    for (std::size_t tier = 0;; ++tier) {
        const std::size_t f = fanoutShift(tier);
        const std::size_t loUp = (lo + (std::size_t{1} << f) - 1) >> f;
        const std::size_t hiDown = hi >> f;
        if (tier == top || loUp >= hiDown) {
            foldTier(tier, lo, hi, r);
            return r;
        }
        foldTier(tier, lo, loUp << f, r);
        foldTier(tier, hiDown << f, hi, r);
        lo = loUp;
        hi = hiDown;
    }
}

std::size_t ErrorSeries::allocatedBytes() const
{
    if (!m_storage)
        return 0;
    std::size_t bytes = values().allocatedBytes() + levels().capacity() * sizeof(Level);
    for (const Level& level : levels())
        bytes += level.allocatedBytes();
    return bytes;
}
