// Each user action: the trainers' operation, then the weights' history.
#include "training/session.h"

#include "training/evaluate.h"

Session::Session(ProgramState& state, RandomSource& random, NetworkView& view)
    : m_state(state), m_random(random), m_view(view)
{
}

void Session::initBackprop(int ratePosition)
{
    InitBackprop(m_state.net, m_state.backprop, m_random, m_view, ratePosition);
    RecordAction(m_origins, WeightOrigin::Action::InitBackprop);
}

void Session::addNoise(int amplitude)
{
    AddNoise(m_state.net, m_random, amplitude);
    RecordAction(m_origins, WeightOrigin::Action::Noise);
}

void Session::setLearningRate(int position)
{
    m_state.backprop.learningRate = LearningRateAt(position);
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
    InitPopulation(m_state.net, m_state.genetic, m_random, m_view);
    m_view.ShowNetwork();
    m_view.ClearErrors();
    m_generations = 0;
    RecordAction(m_origins, WeightOrigin::Action::InitPopulation);
}

void Session::generation(int genes)
{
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
