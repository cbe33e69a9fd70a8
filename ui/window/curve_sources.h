// What fed the chart's live curve since it was last cleared, and the name that gives it.
#pragma once

#include "ui/chart/kept_curves.h"

#include <QString>

#include <cstdint>

class NumberFormat;

// The trainers whose ticks appended the chart's points since the last clear.
// A kept curve is named by them and by their settings when it is kept:
// "BP 0,50 · 1 ms", "AG 3 genes", or both joined by " + ".
class CurveSources {
public:
    enum class Trainer : std::uint8_t { None = 0, Backprop = 1, Genetic = 2 };
    // The settings a name gives.
    struct Settings {
        double learningRate = 0;
        int intervalMs = 0;  // the backpropagation timer's
        int genes = 0;
    };

    // A tick of `trainer` is under way: the points it appends are its own.
    void ticking(Trainer trainer) { m_ticking = trainer; }
    void appended() { m_fed |= static_cast<unsigned>(m_ticking); }
    void cleared() { m_fed = 0; }

    QString name(const Settings& settings, const NumberFormat& format) const;
    // What the points stand for: epochs, generations, both kinds, or nothing known.
    CurveUnit unit() const;

private:
    Trainer m_ticking = Trainer::None;
    unsigned m_fed = 0;  // Trainer bits
};
