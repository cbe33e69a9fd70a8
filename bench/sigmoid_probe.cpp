// Times one Sigmoid over net inputs of the size training sees; a plain program
// so that the browser edition's build runs the same under node.
#include "model/network.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    const long calls = argc > 1 ? std::atol(argv[1]) : 2000000;
    constexpr int kRounds = 7;
    // Net inputs spread over (-20, 20), where the logistic is neither 0 nor 1.
    std::array<double, 1024> inputs{};
    for (std::size_t i = 0; i < inputs.size(); ++i)
        inputs[i] = -20.0 + 40.0 * static_cast<double>((i * 617) % inputs.size()) / inputs.size() + 1e-3;

    std::vector<double> perCall;
    double sink = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < calls; ++i)
            sink += Sigmoid(inputs[static_cast<std::size_t>(i) % inputs.size()]);
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        perCall.push_back(took.count() / static_cast<double>(calls));
    }
    std::sort(perCall.begin(), perCall.end());
    std::printf("Sigmoid: %.1f ns a call (median of %d rounds of %ld; sum %.3f)\n", perCall[kRounds / 2], kRounds,
                calls, sink);
    return 0;
}
