// Uniform draws from a 64-bit Mersenne Twister, reseeded from the time of day.
#include "model/random_source.h"

#include <cassert>
#include <chrono>

std::int32_t ClockRandomSource::UniformInt(std::int32_t n)
{
    assert(n >= 1);
    // Rejection sampling: drop the top partial range so every value is equally likely.
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t draw = 0;
    do {
        draw = m_engine();
    } while (draw >= limit);
    return static_cast<std::int32_t>(draw % range);
}

double ClockRandomSource::UniformReal()
{
    // The top 53 bits give every double of the form k / 2^53 in [0, 1).
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

void ClockRandomSource::ReseedFromClock()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceMidnight = now - floor<days>(now);
    Seed(static_cast<std::uint64_t>(duration_cast<milliseconds>(sinceMidnight).count()));
}

void ClockRandomSource::Seed(std::uint64_t seed)
{
    m_seed = seed;
    m_engine.seed(seed);
}
