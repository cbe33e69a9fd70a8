// The seeded random user at length: actions per second, and the seed and step
// of the first failure so that it can be replayed.
//
// usage: random_use_probe [actions = 1000000] [seed = 1]
#include "probe_support.h"

#include "../tests/ui/random_use.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

// Plays a seeded stream of actions into one real window and stops at the first step that returns a
// non-empty problem text. The state and the random source are declared before the form, and the
// form before the user, so each is destroyed only after what was built on it. The exit code is 0
// when all actions pass, 1 when a step fails and 2 when the window is never exposed.
int main(int argc, char* argv[])
{
    UseOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    const long actions = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;

    ProgramState state;
    CountingReseedRandom random;
    TForm1 form(state, random);
    if (!Open(form))
        return 2;
    RandomUser user(form, state, seed);
    QElapsedTimer clock;
    clock.start();
    // Steps count from 1, so the printed step is also the number of actions taken, the failing one
    // included.
    for (long step = 1; step <= actions; ++step) {
        const std::string problem = user.step();
        if (!problem.empty()) {
            std::printf("FAILED at seed %llu, step %ld: %s\n", static_cast<unsigned long long>(seed), step,
                        problem.c_str());
            return 1;
        }
        if (step % 100000 == 0)
            std::printf("%ld actions, %.0f actions/s, %lld chart points\n", step,
                        static_cast<double>(step) / (static_cast<double>(clock.elapsed()) / 1000),
                        static_cast<long long>(user.expectedPoints()));
    }
    std::printf("seed %llu: %ld actions without a failure, %.0f actions/s\n", static_cast<unsigned long long>(seed),
                actions, static_cast<double>(actions) / (static_cast<double>(clock.elapsed()) / 1000));
    return 0;
}
