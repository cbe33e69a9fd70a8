// What fed the chart's live curve since it was last cleared, and the name that gives it.
#pragma once

#include "training/trainer.h"
#include "ui/core/kept_curves.h"

#include <QString>

#include <bitset>
#include <optional>

class NumberFormat;

// The trainers whose ticks appended the chart's points since the last clear.
// A kept curve is named by them and by their settings when it is kept:
// "BP 0,50 · 1 ms", "AG 3 genes", or both joined by " + ".
class CurveSources {
public:
    // The settings a name gives.
    struct Settings {
        double learningRate = 0;
        int intervalMs = 0;  // the backpropagation timer's
        int genes = 0;
    };

    // A tick of `trainer`, under way while it lives: the points appended
    // meanwhile are the trainer's own. Once it ends, however it ends, a point
    // appended outside any tick is no trainer's.
    class Tick {
    public:
        Tick(CurveSources& sources, Trainer trainer) : m_sources(sources) { m_sources.m_ticking = trainer; }
        ~Tick() { m_sources.m_ticking.reset(); }
        Tick(const Tick&) = delete;
        Tick& operator=(const Tick&) = delete;

    private:
        CurveSources& m_sources;
    };

    void appended()
    {
        if (m_ticking)
            m_fed.set(TrainerIndex(*m_ticking));
    }
    void cleared() { m_fed.reset(); }

    QString name(const Settings& settings, const NumberFormat& format) const;
    // What the points stand for: epochs, generations, both kinds, or nothing known.
    CurveUnit unit() const;

private:
    std::optional<Trainer> m_ticking;  // whose tick is under way
    std::bitset<kTrainerCount> m_fed;  // by TrainerIndex
};
