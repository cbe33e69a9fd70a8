// Searches seeds for the lesson starts: runs each trainer from seeded starts
// with the program's own trainers and prints what each start does.
//   lesson_start_search bp FIRST COUNT EPOCHS [RATE]
//     per seed: the epoch whose error first falls below 0.1 at rate 1 (or at
//     the rate track bar's position RATE), or the error it is left at after EPOCHS
//   lesson_start_search noise SEED AT AMPLITUDE PRESSES EPOCHS
//     the start stuck at rate 1, "Añadir Ruido" pressed after AT epochs with
//     PRESSES different clock readings: how many then fall below 0.1 within EPOCHS
//   lesson_start_search rate SEED RATE EPOCHS AT...
//     the start at rate 1, the rate raised to RATE after each AT epochs: the
//     epoch the error falls below 0.1, or where it is after EPOCHS
//   lesson_start_search scan EPOCHS AT SEED...
//     per seed stuck at rate 1: whether it is still above 1 after EPOCHS, how
//     many of the rates 2, 3 and 4 set after AT epochs rescue it within EPOCHS,
//     and how many of 20 noise presses after AT epochs at amplitudes 3 to 10 do
//   lesson_start_search press EPOCHS AT PRESSES SEED...
//     per seed: of PRESSES noise presses after AT epochs, how many at each
//     amplitude from 1 to 30 fall below 0.1 within EPOCHS
//   lesson_start_search ga FIRST COUNT GENES GENERATIONS
//     per seed: the generation whose best error first falls below 0.1, or the
//     best error after GENERATIONS
#include "model/random_source.h"
#include "training/backprop.h"
#include "training/genetic.h"
#include "training/program_state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kLearnt = 0.1;

// Keeps the newest point only.
class LastPointView : public NetworkView {
public:
    void ShowNetwork() override {}
    void ShowWeights() override {}
    void AppendError(double e) override
    {
        last = e;
        ++points;
    }
    void ClearErrors() override { points = 0; }
    double last = 4;
    std::int64_t points = 0;
};

// A clock that reads the next of a row of values.
class CountingClock : public ClockRandomSource {
public:
    explicit CountingClock(std::uint64_t first) : m_next(first) {}
    void ReseedFromClock() override { Seed(m_next++); }

private:
    std::uint64_t m_next;
};

struct Run {
    std::int64_t learntAt = -1;  // the first epoch below kLearnt, -1 for none
    double last = 4;             // the error of the last epoch run
    double lowest = 4;
};

// Runs `epochs` more epochs; stops at the first one below kLearnt.
Run Epochs(ProgramState& s, LastPointView& view, std::int64_t epochs)
{
    Run run;
    for (std::int64_t e = 0; e < epochs; ++e) {
        for (int t = 0; t < 4; ++t)
            BackpropTick(s.net, s.backprop, view);
        run.last = view.last;
        run.lowest = std::min(run.lowest, view.last);
        if (view.last < kLearnt) {
            run.learntAt = e;
            break;
        }
    }
    return run;
}

void StartAt(ProgramState& s, RandomSource& random, LastPointView& view, std::uint64_t seed, int ratePosition)
{
    s = ProgramState{};
    InitBackprop(s.net, s.backprop, random, view, ratePosition, seed);
}

std::int64_t Arg(char** argv, int i)
{
    return std::strtoll(argv[i], nullptr, 10);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    ProgramState s;
    LastPointView view;
    ClockRandomSource random;
    if (mode == "bp" && (argc == 5 || argc == 6)) {
        const auto first = static_cast<std::uint64_t>(Arg(argv, 2));
        const int rate = argc == 6 ? static_cast<int>(Arg(argv, 5)) : 1000;
        for (std::int64_t i = 0; i < Arg(argv, 3); ++i) {
            const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
            StartAt(s, random, view, seed, rate);
            const Run run = Epochs(s, view, Arg(argv, 4));
            std::printf("%llu %lld %.4f %.4f\n", static_cast<unsigned long long>(seed),
                        static_cast<long long>(run.learntAt), run.last, run.lowest);
        }
        return 0;
    }
    if (mode == "noise" && argc == 7) {
        const auto seed = static_cast<std::uint64_t>(Arg(argv, 2));
        const std::int64_t at = Arg(argv, 3);
        const auto amplitude = static_cast<int>(Arg(argv, 4));
        const std::int64_t presses = Arg(argv, 5);
        std::int64_t rescued = 0;
        std::vector<std::int64_t> epochs;
        CountingClock clock(1000);
        for (std::int64_t p = 0; p < presses; ++p) {
            StartAt(s, random, view, seed, 1000);
            Epochs(s, view, at);
            AddNoise(s.net, clock, amplitude);
            const Run run = Epochs(s, view, Arg(argv, 6));
            if (run.learntAt >= 0) {
                ++rescued;
                epochs.push_back(run.learntAt);
            }
        }
        std::printf("seed %llu noise %d after %lld epochs: %lld of %lld presses below %.2f\n",
                    static_cast<unsigned long long>(seed), amplitude, static_cast<long long>(at),
                    static_cast<long long>(rescued), static_cast<long long>(presses), kLearnt);
        return 0;
    }
    if (mode == "rate" && argc >= 6) {
        const auto seed = static_cast<std::uint64_t>(Arg(argv, 2));
        const auto rate = static_cast<int>(Arg(argv, 3));
        for (int i = 5; i < argc; ++i) {
            StartAt(s, random, view, seed, 1000);
            const Run before = Epochs(s, view, Arg(argv, i));
            s.backprop.learningRate = LearningRateAt(rate);
            const Run run = Epochs(s, view, Arg(argv, 4));
            std::printf("seed %llu rate %d after %s epochs (error %.4f): %lld %.4f\n",
                        static_cast<unsigned long long>(seed), rate, argv[i], before.last,
                        static_cast<long long>(run.learntAt), run.last);
        }
        return 0;
    }
    if (mode == "scan" && argc >= 5) {
        const std::int64_t epochs = Arg(argv, 2);
        const std::int64_t at = Arg(argv, 3);
        for (int i = 4; i < argc; ++i) {
            const auto seed = static_cast<std::uint64_t>(Arg(argv, i));
            StartAt(s, random, view, seed, 1000);
            const Run alone = Epochs(s, view, at + epochs);
            std::printf("%llu stuck %d %.4f rates", static_cast<unsigned long long>(seed),
                        alone.learntAt < 0 && alone.lowest >= 1 ? 1 : 0, alone.last);
            for (const int rate : {2000, 3000, 4000}) {
                StartAt(s, random, view, seed, 1000);
                Epochs(s, view, at);
                s.backprop.learningRate = LearningRateAt(rate);
                std::printf(" %lld", static_cast<long long>(Epochs(s, view, epochs).learntAt));
            }
            std::printf(" noise");
            for (const int amplitude : {3, 4, 5, 6, 8, 10}) {
                CountingClock clock(1000);
                int rescued = 0;
                for (int p = 0; p < 20; ++p) {
                    StartAt(s, random, view, seed, 1000);
                    Epochs(s, view, at);
                    AddNoise(s.net, clock, amplitude);
                    rescued += Epochs(s, view, epochs).learntAt >= 0 ? 1 : 0;
                }
                std::printf(" %d", rescued);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
        return 0;
    }
    if (mode == "press" && argc >= 6) {
        const std::int64_t epochs = Arg(argv, 2);
        const std::int64_t at = Arg(argv, 3);
        const std::int64_t presses = Arg(argv, 4);
        for (int i = 5; i < argc; ++i) {
            const auto seed = static_cast<std::uint64_t>(Arg(argv, i));
            StartAt(s, random, view, seed, 1000);
            const Run before = Epochs(s, view, at);
            std::printf("%llu %.4f", static_cast<unsigned long long>(seed), before.last);
            for (const int amplitude : {1, 2, 3, 4, 6, 8, 10, 14, 20, 30}) {
                CountingClock clock(1000);
                std::int64_t rescued = 0;
                for (std::int64_t p = 0; p < presses; ++p) {
                    StartAt(s, random, view, seed, 1000);
                    Epochs(s, view, at);
                    AddNoise(s.net, clock, amplitude);
                    rescued += Epochs(s, view, epochs).learntAt >= 0 ? 1 : 0;
                }
                std::printf(" %lld", static_cast<long long>(rescued));
            }
            std::printf("\n");
            std::fflush(stdout);
        }
        return 0;
    }
    if (mode == "ga" && argc == 6) {
        const auto first = static_cast<std::uint64_t>(Arg(argv, 2));
        const auto genes = static_cast<int>(Arg(argv, 4));
        for (std::int64_t i = 0; i < Arg(argv, 3); ++i) {
            const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
            s = ProgramState{};
            InitPopulation(s.net, s.genetic, random, view, seed);
            std::int64_t learntAt = -1;
            double lowest = 4;
            for (std::int64_t g = 0; g < Arg(argv, 5); ++g) {
                GeneticTick(s.net, s.genetic, random, view, genes);
                lowest = std::min(lowest, view.last);
                if (view.last < kLearnt) {
                    learntAt = g;
                    break;
                }
            }
            std::printf("%llu %lld %.4f\n", static_cast<unsigned long long>(seed), static_cast<long long>(learntAt),
                        lowest);
        }
        return 0;
    }
    std::fprintf(stderr, "usage: see the top of tools/lesson_start_search.cpp\n");
    return 2;
}
