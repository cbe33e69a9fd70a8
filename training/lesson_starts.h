// The starts chosen for a lesson ("Inicios de ejemplo" in the menus of
// "Inicializar" and "Inicializa"): fixed seeds, each named for what it shows.
#pragma once

#include <array>
#include <cstdint>

// A start is the seed "Inicializar" or "Inicializa" reseeds with instead of
// the clock, and the settings under which it shows what its name says; the
// window puts the track bars there before it starts. The seeds were found
// with tools/lesson_start_search, and tests/training/lesson_starts_test.cpp
// checks each name's claim with the trainers themselves.
struct LessonStart {
    enum class Trainer { Backprop, Genetic };
    const char* name = nullptr;  // the menu entry
    Trainer trainer = Trainer::Backprop;
    std::uint64_t seed = 0;
    int ratePosition = 0;    // backpropagation: the rate track bar's position (1000 is rate 1)
    int noiseAmplitude = 0;  // backpropagation: the noise track bar's position; 0 leaves it
    int genes = 0;           // genetic: the gene count's position
};

inline constexpr std::array<LessonStart, 5> kLessonStarts = {{
    // Below 0,1 at its 2 567th epoch (the chart's point 2 566), the earliest of
    // seeds 1 to 100 000 at rate 1; those that learn take a median of 2 912
    // epochs, and 40 % are still above 0,1 after 5 000.
    {"Aprende XOR deprisa (tasa 1)", LessonStart::Trainer::Backprop, 53700, 1000, 0, 0},
    // Both hidden neurons start alike and every step changes them alike: at
    // rate 1 it never learns XOR, first flat near 2,18, then near 1,4. Noise
    // makes them differ: one press at 2, 3000 epochs in, leads 64 of 100 clock
    // readings below 0,1 within 15 000 epochs (56 to 66 for presses 1000 to 6000 epochs in).
    {"Mínimo local (tasa 1): «Añadir Ruido» a 2 lo saca", LessonStart::Trainer::Backprop, 17961, 1000, 2, 0},
    // In the minimum near 1,1 at rate 1 for good; from the same start at a
    // rate of 2 or more ("Repetir el inicio" after raising it) it learns.
    {"Mínimo local a tasa 1; a tasa 3 aprende", LessonStart::Trainer::Backprop, 9, 1000, 0, 0},
    // Below 0,1 at its 16th generation (the chart's point 15) with one gene per mutant.
    {"Población que encuentra XOR (1 gen)", LessonStart::Trainer::Genetic, 23, 0, 0, 1},
    // Its best error stays at 1 for 200 000 generations and more.
    {"Población que se estanca (1 gen)", LessonStart::Trainer::Genetic, 1, 0, 0, 1},
}};
