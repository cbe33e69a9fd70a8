// Each user action: the trainers' operation, then the weights' history.
#include "training/session.h"

#include "training/evaluate.h"

Session::Session(ProgramState& state, RandomSource& random, NetworkView& view)
    : m_state(state), m_random(random), m_view(view, m_events)
{
}

void Session::initBackprop(int ratePosition)
{
    startBackprop(ratePosition, std::nullopt);
}

void Session::initBackpropFrom(std::uint64_t seed, int ratePosition)
{
    startBackprop(ratePosition, seed);
}

void Session::repeatBackpropStart(int ratePosition)
{
    if (!m_backpropStart)
        return;
    // The error of the epoch the start interrupted went into the first point
    // after it: the same again, so that the first point is the same too.
    m_state.backprop.epochError = m_backpropStart->epochError;
    startBackprop(ratePosition, m_backpropStart->seed);
}

void Session::startBackprop(int ratePosition, std::optional<std::uint64_t> seed)
{
    InitBackprop(m_state.net, m_state.backprop, m_random, m_view, ratePosition, seed);
    m_backpropStart = BackpropStart{m_random.LastSeed(), m_state.backprop.epochError};
    RecordAction(m_origins, WeightOrigin::Action::InitBackprop);
}

void Session::addNoise(int amplitude)
{
    AddNoise(m_state.net, m_random, amplitude);
    m_events.add(RunEvent::Kind::Noise, Trainer::Backprop, 0, amplitude);
    RecordAction(m_origins, WeightOrigin::Action::Noise);
}

void Session::setLearningRate(int position)
{
    const double before = m_state.backprop.learningRate;
    m_state.backprop.learningRate = LearningRateAt(position);
    m_events.add(RunEvent::Kind::LearningRate, Trainer::Backprop, before, m_state.backprop.learningRate);
}

void Session::intervalChanged(int fromMs, int toMs)
{
    m_events.add(RunEvent::Kind::Interval, Trainer::Backprop, fromMs, toMs);
}

void Session::runningChanged(Trainer trainer, bool running)
{
    bool& was = m_running[TrainerIndex(trainer)];
    if (was == running)
        return;
    was = running;
    m_events.add(RunEvent::Kind::Running, trainer, running ? 0 : 1, running ? 1 : 0);
}

void Session::backpropTick()
{
    // An overflow leaves the weights as they were, and their history with them.
    const WeightVector before = GetWeights(m_state.net);
    BackpropTrace trace;
    BackpropTick(m_state.net, m_state.backprop, m_view, &trace);
    RecordBackpropStep(m_origins, before, m_state.net, trace, m_state.backprop.learningRate);
}

void Session::initPopulation()
{
    startPopulation(std::nullopt);
}

void Session::initPopulationFrom(std::uint64_t seed)
{
    startPopulation(seed);
}

void Session::repeatPopulationStart()
{
    if (m_populationSeed)
        startPopulation(m_populationSeed);
}

void Session::startPopulation(std::optional<std::uint64_t> seed)
{
    InitPopulation(m_state.net, m_state.genetic, m_random, m_view, seed);
    m_populationSeed = m_random.LastSeed();
    m_generations = 0;
    RecordAction(m_origins, WeightOrigin::Action::InitPopulation);
}

void Session::generation(int genes)
{
    // The gene count is read at each generation: it changes the run at the
    // first generation that uses a new one.
    if (m_genes)
        m_events.add(RunEvent::Kind::Genes, Trainer::Genetic, *m_genes, genes);
    m_genes = genes;
    GeneticTick(m_state.net, m_state.genetic, m_random, m_view, genes);
    RecordAction(m_origins, WeightOrigin::Action::Generation, ++m_generations);
}

void Session::evaluate(int index)
{
    EvaluateExample(m_state.net, index, m_view);
}

void Session::run(const Action& action, WeightOrigin::Action recorded)
{
    action(m_state, m_random, m_view);
    RecordAction(m_origins, recorded);
}
