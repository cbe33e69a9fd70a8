// Read-only views for the hover popups: neuron outputs, gate names, weight history.
#include "training/inspection.h"

#include "training/fakes.h"

#include <gtest/gtest.h>

namespace {

// Hidden 1 computes OR, hidden 2 NAND, the output AND of them: XOR.
const WeightVector kXor = {20, -20, 20, -20, 20, 20, -10, 30, -30};

TEST(NeuronOutput, AgreesWithTheForwardPass)
{
    const WeightVector weights = {0.7, -1.3, 2.1, 0.4, -1.9, 1.2, 0.3, -0.6, 0.25};
    // Values between 0 and 1 are included because the inputs are not limited to the four training
    // patterns.
    for (const double x1 : {0.0, 0.25, 1.0})
        for (const double x2 : {0.0, 0.6, 1.0}) {
            NetworkState net;
            SetWeights(net, weights);
            net.x1 = x1;
            net.x2 = x2;
            const double y = Forward(net);
            // Compared exactly, not within a tolerance: the view must round just as the forward
            // pass does, or a popup could disagree with the network in its last digits.
            EXPECT_EQ(NeuronOutput(weights, Neuron::Hidden1, x1, x2), net.h1);
            EXPECT_EQ(NeuronOutput(weights, Neuron::Hidden2, x1, x2), net.h2);
            EXPECT_EQ(NeuronOutput(weights, Neuron::Output, x1, x2), y);
        }
}

TEST(NeuronOutput, SaturatesWhereTheForwardPassWouldOverflow)
{
    WeightVector weights{};
    weights[8] = -1e6;  // u0
    weights[6] = -1e6;  // u1
    // A sum of -1e6 would need exp(1e6), far beyond a double's range, yet the result has to be
    // exactly 0. Hidden 2 has only zero weights and a zero bias, so it stays at 0.5 and shows that
    // one neuron's bias does not leak into another.
    EXPECT_EQ(NeuronOutput(weights, Neuron::Output, 1, 1), 0.0);
    EXPECT_EQ(NeuronOutput(weights, Neuron::Hidden1, 0, 0), 0.0);
    EXPECT_EQ(NeuronOutput(weights, Neuron::Hidden2, 0, 0), 0.5);
}

TEST(GateName, NamesEveryTruthTableInPatternOrder)
{
    // Outputs are in pattern order (x1, x2) = (0, 0), (1, 0), (0, 1), (1, 1), which is why 0, 1,
    // 0, 1 reads as x1.
    struct Row {
        std::array<double, 4> outputs;
        const char* name;
    };
    // The first sixteen rows cover every truth table of two inputs. The last two hold the limits:
    // 0.3 still counts as 0 and 0.7 still counts as 1.
    const Row rows[] = {
        {{0, 1, 1, 0}, "XOR"},
        {{1, 0, 0, 1}, "XNOR"},
        {{0, 0, 0, 1}, "AND"},
        {{0, 1, 1, 1}, "OR"},
        {{1, 1, 1, 0}, "NAND"},
        {{1, 0, 0, 0}, "NOR"},
        {{0, 1, 0, 1}, "x1"},
        {{0, 0, 1, 1}, "x2"},
        {{1, 0, 1, 0}, "NO x1"},
        {{1, 1, 0, 0}, "NO x2"},
        {{0, 1, 0, 0}, "x1 Y NO x2"},
        {{0, 0, 1, 0}, "x2 Y NO x1"},
        {{1, 1, 0, 1}, "x1 O NO x2"},
        {{1, 0, 1, 1}, "x2 O NO x1"},
        {{0, 0, 0, 0}, "siempre 0"},
        {{1, 1, 1, 1}, "siempre 1"},
        {{0.2, 0.7, 0.71, 0.29}, "XOR"},
        {{0.3, 0.7, 0.7, 0.3}, "XOR"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GateName(row.outputs), row.name);
}

TEST(GateName, NamesWhatHandSetNeuronsCompute)
{
    EXPECT_EQ(GateName(PatternOutputs(kXor, Neuron::Hidden1)), "OR");
    EXPECT_EQ(GateName(PatternOutputs(kXor, Neuron::Hidden2)), "NAND");
    EXPECT_EQ(GateName(PatternOutputs(kXor, Neuron::Output)), "XOR");
    // Hidden 1 sees 20 * x1 - 10, so -10 or 10 whatever x2 is.
    const WeightVector onlyX1 = {20, 0, 0, 0, 0, 0, -10, 0, 0};
    EXPECT_EQ(GateName(PatternOutputs(onlyX1, Neuron::Hidden1)), "x1");
    EXPECT_EQ(GateName(PatternOutputs(onlyX1, Neuron::Hidden2)), "sin decidir");  // sigmoid(0) on every pattern
}

// Outputs that only rounding puts on one side name no function.
TEST(GateName, NamesNoFunctionWhileAnOutputIsUndecided)
{
    // A single output strictly between 0.3 and 0.7 is enough to withhold the name, however clear
    // the other three are.
    const std::array<double, 4> undecided[] = {
        {0.5, 0.5, 0.5, 0.5},         // a fresh network: not "siempre 1"
        {0.479, 0.506, 0.49, 0.481},  // not "x1 Y NO x2"
        {0.05, 0.95, 0.95, 0.69},     // one output short of a clear 1
        {0.31, 0.95, 0.95, 0.05},     // one short of a clear 0
        {0.5000001, 1.0, 1.0, 0.0},
    };
    for (const auto& outputs : undecided)
        EXPECT_EQ(GateName(outputs), kUndecidedGate)
            << outputs[0] << " " << outputs[1] << " " << outputs[2] << " " << outputs[3];
}

TEST(WeightOrigins, BackpropStepRecordsOnlyTheWeightsItChanged)
{
    NetworkState net;
    SetWeights(net, {0.3, -0.2, 0.4, 0.1, -0.35, 0.25, 0.05, -0.15, 0.2});
    net.patternCursor = 2;  // x1 = 1, x2 = 0: w21 and w22 stay
    BackpropState bp;
    bp.learningRate = 0.5;
    RecordingView view;
    WeightOrigins origins{};
    // Marks all the weights first, so that one the step leaves alone can be told by its surviving
    // Noise mark.
    RecordAction(origins, WeightOrigin::Action::Noise);
    // Has to be taken before the tick, which overwrites the weights; the recorded change is the
    // difference from this copy.
    const WeightVector before = GetWeights(net);
    BackpropTrace trace;
    BackpropTick(net, bp, view, &trace);
    RecordBackpropStep(origins, before, net, trace, bp.learningRate);

    const WeightVector after = GetWeights(net);
    EXPECT_EQ(origins[2].action, WeightOrigin::Action::Noise);  // w21
    EXPECT_EQ(origins[3].action, WeightOrigin::Action::Noise);  // w22
    // For each changed weight, the error term of the neuron it feeds and the input it carries: x1
    // for 0 and 1, a hidden output for 4 and 5, and a constant 1 for the biases 6 to 8.
    const struct {
        std::size_t i;
        double delta, input;
    } changed[] = {
        {0, trace.delta1, 1}, {1, trace.delta2, 1}, {4, trace.delta, net.h1}, {5, trace.delta, net.h2},
        {6, trace.delta1, 1}, {7, trace.delta2, 1}, {8, trace.delta, 1},
    };
    for (const auto& c : changed) {
        EXPECT_EQ(origins[c.i].action, WeightOrigin::Action::Backprop) << c.i;
        EXPECT_EQ(origins[c.i].delta, c.delta) << c.i;
        EXPECT_EQ(origins[c.i].input, c.input) << c.i;
        EXPECT_EQ(origins[c.i].rate, 0.5);
        EXPECT_EQ(origins[c.i].change, after[c.i] - before[c.i]);
        // Only near, because adding the product to the weight rounds it to the spacing of doubles
        // around that weight.
        EXPECT_NEAR(origins[c.i].change, 0.5 * c.delta * c.input, 1e-15);
        // The product is formed in long double and rounded once at the end; multiplying in double
        // could differ in the last bit.
        EXPECT_EQ(origins[c.i].product, static_cast<double>(0.5L * c.delta * c.input)) << c.i;
    }
}

TEST(WeightHistory, KeepsTheProductAsComputedBesideTheChangeAsStored)
{
    // A bias (input 1) at rate 1: the product is δ itself, but the weight
    // holds 2 + δ rounded to double, which is 1.7e-16 short of it.
    const double delta = 5.4599255995219208e-05;
    NetworkState net;
    net.u0 = 2;
    const WeightVector before = GetWeights(net);
    // Repeats the update by hand: the sum is rounded only when it is stored. Doubles just above 2
    // lie about 4.4e-16 apart, so an error of 1.7e-16 is within half a step.
    net.u0 = static_cast<double>(net.u0 + 1.0L * delta);
    WeightOrigins origins{};
    RecordBackpropStep(origins, before, net, {delta, 0, 0}, 1.0);
    const WeightOrigin& u0 = origins[8];
    EXPECT_EQ(u0.rate, 1.0);
    EXPECT_EQ(u0.input, 1.0);
    EXPECT_EQ(u0.delta, delta);
    // Product and change are kept as separate figures: deriving the product from the stored
    // weights would give the shorter value expected below.
    EXPECT_EQ(u0.product, delta);
    EXPECT_EQ(u0.change, 5.4599255995047002e-05);
}

}  // namespace
