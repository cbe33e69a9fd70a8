// Random values for the series tests, and a series holding them.
#pragma once

#include "ui/core/error_series.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Values drawn from a handful of levels, so that ties are everywhere, or
// continuous ones, so that every extreme is unique.
inline std::vector<double> randomValues(std::size_t n, bool fewLevels, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> level(-3, 4);
    std::uniform_real_distribution<double> real(-1.0, 1.0);
    std::vector<double> v(n);
    for (auto& x : v)
        x = fewLevels ? level(rng) * 0.25 : real(rng);
    return v;
}

inline ErrorSeries seriesOf(const std::vector<double>& values)
{
    ErrorSeries s;
    for (double v : values)
        s.append(v);
    return s;
}
