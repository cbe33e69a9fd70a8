// The user's actions on the program, each carried out in full: the operation
// on the program's state and the record of what last set each weight.
#pragma once

#include "model/random_source.h"
#include "training/inspection.h"
#include "training/network_view.h"
#include "training/program_state.h"
#include "training/run_events.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The one way the window changes the program's state. Every action updates
// the weights' history as it goes, so no caller can forget to; the history
// is what the value tooltips tell ("Último cambio: ..."). It also keeps what
// each start drew from, so that a start can be repeated, and the events of
// the run on the chart.
class Session {
public:
    Session(ProgramState& state, RandomSource& random, NetworkView& view);

    // "Inicializar": new weights, pattern 1, the rate at `ratePosition`, an empty chart.
    void initBackprop(int ratePosition);
    // "Añadir Ruido": each weight moved by up to amplitude / 2 either way.
    void addNoise(int amplitude);
    // The rate track bar moved to `position`.
    void setLearningRate(int position);
    // One tick of the backpropagation timer.
    void backpropTick();
    // "Repetir el inicio" of "Inicializar": initBackprop from the seed the last
    // one drew from and with the partial epoch error it left, so the weights
    // and every draw after them are those of that start. Only after an initBackprop.
    void repeatBackpropStart(int ratePosition);
    bool canRepeatBackpropStart() const { return m_backpropStart.has_value(); }
    // A start of "Inicios de ejemplo": initBackprop reseeded with `seed`
    // instead of the clock, repeated by "Repetir el inicio" as a press is.
    void initBackpropFrom(std::uint64_t seed, int ratePosition);
    // "Inicializa": a new population, its first individual shown, an empty chart.
    void initPopulation();
    // "Repetir el inicio" of "Inicializa": initPopulation from the seed the last
    // one drew from. Only after an initPopulation.
    void repeatPopulationStart();
    bool canRepeatPopulationStart() const { return m_populationSeed.has_value(); }
    // The same for "Inicializa".
    void initPopulationFrom(std::uint64_t seed);
    // One tick of the genetic timer, with `genes` replacement draws per mutant.
    void generation(int genes);
    // "Evaluar" on example `index` (0..3).
    void evaluate(int index);
    // Any other action on the program's state, after which the history says
    // that `recorded` set every weight: how a further trainer acts without a
    // method of its own here.
    using Action = std::function<void(ProgramState&, RandomSource&, NetworkView&)>;
    void run(const Action& action, WeightOrigin::Action recorded = WeightOrigin::Action::Other);

    // Changes to a run that the window makes beside the program's state: the
    // backpropagation timer's interval, a trainer started or stopped. Only
    // real changes are kept.
    void intervalChanged(int fromMs, int toMs);
    void runningChanged(Trainer trainer, bool running);

    const ProgramState& state() const { return m_state; }
    // What changed the run since the chart was last cleared.
    const RunEvents& events() const { return m_events; }
    // What last set each weight, in WeightVector order.
    const WeightOrigins& origins() const { return m_origins; }

private:
    // What "Inicializar" drew from and left in place.
    struct BackpropStart {
        std::uint64_t seed = 0;
        double epochError = 0;
    };
    void startBackprop(int ratePosition, std::optional<std::uint64_t> seed);
    void startPopulation(std::optional<std::uint64_t> seed);

    ProgramState& m_state;
    RandomSource& m_random;
    RunEvents m_events;
    EventCountingView m_view;  // the window's view, counting the chart's points for m_events
    WeightOrigins m_origins{};
    std::int64_t m_generations = 0;  // since "Inicializa"
    std::optional<BackpropStart> m_backpropStart;
    std::optional<std::uint64_t> m_populationSeed;
    std::optional<int> m_genes;                   // the genes of the latest generation
    std::array<bool, kTrainerCount> m_running{};  // by TrainerIndex
};
