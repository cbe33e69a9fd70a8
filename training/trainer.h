// The program's trainers, as every part of it names them.
#pragma once

#include <cstddef>
#include <cstdint>

enum class Trainer : std::uint8_t { Backprop, Genetic };
inline constexpr std::size_t kTrainerCount = 2;

// A trainer's place in a table of one entry per trainer.
constexpr std::size_t TrainerIndex(Trainer trainer)
{
    return static_cast<std::size_t>(trainer);
}
