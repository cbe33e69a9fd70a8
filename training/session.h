// The user's actions on the program, each carried out in full: the operation
// on the program's state and the record of what last set each weight.
#pragma once

#include "model/random_source.h"
#include "training/inspection.h"
#include "training/network_view.h"
#include "training/program_state.h"

#include <cstdint>
#include <functional>

// The one way the window changes the program's state. Every action updates
// the weights' history as it goes, so no caller can forget to; the history
// is what the value tooltips tell ("Último cambio: ...").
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
    // "Inicializa": a new population, its first individual shown, an empty chart.
    void initPopulation();
    // One tick of the genetic timer, with `genes` replacement draws per mutant.
    void generation(int genes);
    // "Evaluar" on example `index` (0..3).
    void evaluate(int index);
    // Any other action on the program's state, after which the history says
    // that `recorded` set every weight: how a further trainer acts without a
    // method of its own here.
    using Action = std::function<void(ProgramState&, RandomSource&, NetworkView&)>;
    void run(const Action& action, WeightOrigin::Action recorded = WeightOrigin::Action::Other);

    const ProgramState& state() const { return m_state; }
    // What last set each weight, in WeightVector order.
    const WeightOrigins& origins() const { return m_origins; }

private:
    ProgramState& m_state;
    RandomSource& m_random;
    NetworkView& m_view;
    WeightOrigins m_origins{};
    std::int64_t m_generations = 0;  // since "Inicializa"
};
