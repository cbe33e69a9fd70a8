// The program's one uniform pseudo-random generator.
#pragma once

#include <cstdint>
#include <random>

// What the trainers draw from: uniform integers and reals, and a reseed from
// the clock. Tests put a scripted source in its place.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer uniformly in [0, n), for n >= 1.
    virtual std::int32_t UniformInt(std::int32_t n) = 0;
    // A real uniformly in [0, 1).
    virtual double UniformReal() = 0;
    // Reseeds from the time of day in milliseconds.
    virtual void ReseedFromClock() = 0;
};

// The generator the program runs with. It is not seeded at start-up: until the
// first reseed it produces the same sequence every run.
class ClockRandomSource : public RandomSource {
public:
    std::int32_t UniformInt(std::int32_t n) override;
    double UniformReal() override;
    void ReseedFromClock() override;
    void Seed(std::uint64_t seed) { m_engine.seed(seed); }

private:
    std::mt19937_64 m_engine{0};
};
