// The sentences a screen reader speaks: their numbers, in the locale's separator.
#include "ui/core/spoken_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The values follow the order w11, w12, w21, w22, v1, v2, u1, u2, u0. Two sit at the edge of three
// decimals: -0.0004 must be spoken as 0,000 without a minus sign, and 0.0005 must round up to
// 0,001.
const spoken::Weights kWeights = {0.1234, -0.0004, 0.5, -0.25, 1, -1.5, 0.0005, 12.3456, 0};

TEST(SpokenText, SentencesCarryTheirNumbersInTheLocalesFormat)
{
    // An epoch error of -1 leaves out the clause on the completed epoch, an empty trainer name
    // drops the prefix, and a count of 0 drops the error as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {spoken::Evaluation(3, 0.98712, ","), "Ej 3: salida 0,987, objetivo 1"},
        {spoken::Evaluation(4, 0.5, "."), "Ej 4: salida 0.500, objetivo 0"},
        {spoken::NewWeights(kWeights, ","),
         "Pesos nuevos: w11 0,123, w12 0,000, w21 0,500, w22 -0,250, v1 1,000, v2 -1,500, u1 0,001, "
         "u2 12,346, u0 0,000"},
        {spoken::BackpropStep(2, 0.4999, -1, ","), "Paso con Ej 2: error 0,500"},
        {spoken::BackpropStep(4, 0.5, 1.9876, ","), "Paso con Ej 4: error 0,500; época completa, error 1,988"},
        {spoken::Generation(0.0625, ","), "Generación: mejor error 0,063"},
        {spoken::Progress("Retropropagación", 27974, 1.25, ","), "Retropropagación: 27 974 puntos, último error 1,250"},
        {spoken::Progress("", 1, 2, ","), "1 punto, último error 2,000"},
        {spoken::Progress("", 0, 0, ","), "sin puntos"},
        {spoken::Failing("Retropropagación", "Floating point overflow"),
         "Retropropagación no avanza: cada paso falla con Floating point overflow"},
        {spoken::RateValue(1.001, ","), "tasa 1,001"},
        {spoken::IntervalValue(1), "1 ms"},
        {spoken::GenesValue(1), "1 gen"},
        {spoken::GenesValue(3), "3 genes"},
        {spoken::AmplitudeValue(20), "amplitud 20"},
    };
    for (const auto& [said, expected] : cases)
        EXPECT_EQ(said, expected);
}

TEST(SpokenText, NoiseNamesTheWeightThatMovedMost)
{
    // w11 rises by 3 and v2 goes from -1.5 to -11.37654, so the sentence gives -9,877 and -11,377.
    // The choice goes by size of change: a signed maximum would pick w11.
    spoken::Weights after = kWeights;
    after[0] += 3;
    after[5] -= 9.87654;  // v2 moved most, downwards
    EXPECT_EQ(spoken::Noise(20, kWeights, after, ","),
              "Ruido de amplitud 20 añadido a los 9 pesos; el que más cambió, v2, en -9,877, ahora -11,377; "
              "se muestran en el próximo paso");
}

TEST(SpokenText, CountsAreSpelledAsTheChartSpellsThem)
{
    // Grouping starts at five digits, so 9999 stays whole and 10000 is split; a minus sign does
    // not disturb the groups.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"}, {9999, "9999"}, {10000, "10 000"}, {27974, "27 974"}, {3400000, "3 400 000"}, {-12345, "-12 345"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(spoken::Count(n), text) << n;
}

}  // namespace
