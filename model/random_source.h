// The program's one uniform pseudo-random generator.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

// What the trainers draw from: uniform integers and reals, a reseed from the
// clock, and a reseed with a seed used before, after which the same draws
// follow as after that seed's first use. Tests put a scripted source in its place.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer uniformly in [0, n), for n >= 1.
    virtual std::int32_t UniformInt(std::int32_t n) = 0;
    // A real uniformly in [0, 1).
    virtual double UniformReal() = 0;
    // Reseeds from the time of day in milliseconds.
    virtual void ReseedFromClock() = 0;
    // Reseeds with `seed`: the draws that follow depend on it alone.
    virtual void Seed(std::uint64_t seed) = 0;
    // The seed of the latest reseed, whichever way it came; 0 before the first.
    virtual std::uint64_t LastSeed() const = 0;
};

// Reseeds `random` with `seed`, or from the clock when there is none.
inline void Reseed(RandomSource& random, std::optional<std::uint64_t> seed)
{
    if (seed)
        random.Seed(*seed);
    else
        random.ReseedFromClock();
}

// The generator the program runs with. It is not seeded at start-up: until the
// first reseed it produces the same sequence every run.
class ClockRandomSource : public RandomSource {
public:
    std::int32_t UniformInt(std::int32_t n) override;
    double UniformReal() override;
    void ReseedFromClock() override;
    void Seed(std::uint64_t seed) override;
    std::uint64_t LastSeed() const override { return m_seed; }

private:
    std::mt19937_64 m_engine{0};
    std::uint64_t m_seed = 0;
};
