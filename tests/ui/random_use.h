// A seeded user who clicks, drags and waits at random, and checks the window
// against the same actions applied to a model of the program after each step.
#pragma once

#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/window/unit1.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The program's generator with a reseed that counts instead of reading the
// clock, so that two instances draw the same sequence.
class CountingReseedRandom : public ClockRandomSource {
public:
    void ReseedFromClock() override { Seed(++m_reseeds); }

private:
    std::uint64_t m_reseeds = 0;
};

class RandomUser {
public:
    // `form` must be built over `state` and `random`, fresh, and shown.
    RandomUser(TForm1& form, ProgramState& state, std::uint64_t seed);

    // Performs one random action and checks the window; returns what is wrong,
    // or an empty string.
    std::string step();

    std::int64_t expectedPoints() const { return static_cast<std::int64_t>(m_points.size()); }

private:
    void connectModel();
    void act();
    std::string check() const;
    static void waitTicks(TickTimer* timer, int ticks);
    void drag(class QSlider* slider, int to);
    int pick(int lo, int hi);

    TForm1& m_form;
    ProgramState& m_state;
    std::mt19937_64 m_engine;

    // The model: the same handlers' logic applied to its own state.
    ProgramState m_model;
    CountingReseedRandom m_modelRandom;
    std::vector<double> m_points;
    std::unique_ptr<NetworkView> m_view;
    bool m_rateShown = false, m_genesShown = false;
    QObject m_context;  // ends the model's connections with the user
};
