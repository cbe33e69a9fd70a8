// Prints, step by step, a digest of the nine weights of a seeded run of one
// trainer, so that two builds' runs can be compared line by line.
//   trajectory_probe backprop|genetic STEPS
#include "model/random_source.h"
#include "training/backprop.h"
#include "training/genetic.h"
#include "training/network_view.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class NoView : public NetworkView {
public:
    void ShowNetwork() override {}
    void ShowWeights() override {}
    void AppendError(double) override {}
    void ClearErrors() override {}
};

// The program's generator with every reseed from the clock made a fixed seed.
class SeededRandom : public ClockRandomSource {
public:
    void ReseedFromClock() override { Seed(1); }
};

// FNV-1a over the weights' bits (memcpy: emscripten's libc++ has no std::bit_cast).
std::uint64_t Digest(const WeightVector& weights)
{
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (const double w : weights) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &w, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            hash ^= (bits >> (8 * i)) & 0xffU;
            hash *= 0x100000001b3U;
        }
    }
    return hash;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: trajectory_probe backprop|genetic STEPS\n");
        return 2;
    }
    const std::string trainer = argv[1];
    const long steps = std::atol(argv[2]);
    NetworkState net;
    BackpropState bp;
    static GeneticState ga;
    SeededRandom random;
    NoView view;
    if (trainer == "backprop")
        InitBackprop(net, bp, random, view, 1000);
    else
        InitPopulation(net, ga, random, view);
    for (long step = 1; step <= steps; ++step) {
        if (trainer == "backprop")
            BackpropTick(net, bp, view);
        else
            GeneticTick(net, ga, random, view, 1);
        std::printf("%016llx\n", static_cast<unsigned long long>(Digest(GetWeights(net))));
    }
    return 0;
}
