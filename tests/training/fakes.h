// Test doubles for the trainers: a view that records and a scripted random source.
#pragma once

#include "model/random_source.h"
#include "training/network_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// Records what the logic asked the display to do.
class RecordingView : public NetworkView {
public:
    void ShowNetwork() override { calls.emplace_back("ShowNetwork"); }
    void ShowWeights() override { calls.emplace_back("ShowWeights"); }
    void AppendError(double e) override
    {
        calls.emplace_back("AppendError");
        points.push_back(e);
    }
    void ClearErrors() override
    {
        calls.emplace_back("ClearErrors");
        points.clear();
    }

    std::vector<std::string> calls;
    std::vector<double> points;  // Y of each point; X is its position
};

// Hands out queued draws and logs every call, so tests can check the order
// of draws. A draw with nothing queued fails the test and returns 0.
class ScriptedRandom : public RandomSource {
public:
    std::int32_t UniformInt(std::int32_t n) override
    {
        log.emplace_back("int" + std::to_string(n));
        if (ints.empty()) {
            ADD_FAILURE() << "no integer queued";
            return 0;
        }
        const std::int32_t v = ints.front();
        ints.pop_front();
        EXPECT_GE(v, 0);
        EXPECT_LT(v, n);
        return v;
    }
    double UniformReal() override
    {
        log.emplace_back("real");
        if (reals.empty()) {
            ADD_FAILURE() << "no real queued";
            return 0;
        }
        const double v = reals.front();
        reals.pop_front();
        return v;
    }
    void ReseedFromClock() override
    {
        log.emplace_back("reseed");
        seed = ++clockReads;
    }
    void Seed(std::uint64_t s) override
    {
        log.emplace_back("seed" + std::to_string(s));
        seed = s;
    }
    std::uint64_t LastSeed() const override { return seed; }

    std::deque<std::int32_t> ints;
    std::deque<double> reals;
    std::vector<std::string> log;
    std::uint64_t seed = 0;        // what LastSeed gives
    std::uint64_t clockReads = 0;  // each reseed from the clock reads a new seed
};
