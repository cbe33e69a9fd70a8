// Cost of one training step on the model alone: a backpropagation tick and a generation.
#include "training/backprop.h"
#include "training/genetic.h"

#include <benchmark/benchmark.h>

namespace {

// Drops every display call: only the logic is measured.
class NullView : public NetworkView {
public:
    void ShowNetwork() override {}
    void ShowWeights() override {}
    void AppendError(double e) override { benchmark::DoNotOptimize(e); }
    void ClearErrors() override {}
};

void BM_BackpropTick(benchmark::State& state)
{
    NetworkState net;
    BackpropState bp;
    NullView view;
    ClockRandomSource random;
    InitBackprop(net, bp, random, view, 1000);
    for (auto _ : state)
        BackpropTick(net, bp, view);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BackpropTick);

void BM_GeneticTick(benchmark::State& state)
{
    NetworkState net;
    GeneticState ga;
    NullView view;
    ClockRandomSource random;
    InitPopulation(net, ga, random, view);
    for (auto _ : state)
        GeneticTick(net, ga, random, view, static_cast<int>(state.range(0)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeneticTick)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
