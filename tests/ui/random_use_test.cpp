// A few thousand seeded random user actions on the real window.
#include "random_use.h"

#include "form_fixture.h"

#include <string>

namespace {

class RandomUseTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomUseTest, WindowStaysConsistentWithTheModel)
{
    // State and generator come before the form that refers to them, and the user comes last, so
    // each is destroyed before what it uses.
    ProgramState state;
    CountingReseedRandom random;
    TForm1 form(state, random);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    RandomUser user(form, state, GetParam());
    // An unset or non-numeric variable reads as 0 and falls back to 1500.
    const int steps =
        qEnvironmentVariableIntValue("RANDOM_USE_STEPS") > 0 ? qEnvironmentVariableIntValue("RANDOM_USE_STEPS") : 1500;
    for (int i = 0; i < steps; ++i) {
        const std::string problem = user.step();
        // Stops at the first bad step, as later ones would mostly repeat its difference.
        ASSERT_EQ(problem, "") << "seed " << GetParam() << ", step " << i + 1;
    }
    form.Timer1->stop();
    form.Timer2->stop();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUseTest, testing::Values(1u, 2u, 3u),
                         [](const testing::TestParamInfo<std::uint64_t>& info) {
                             // Names the cases seed1, seed2 and seed3.
                             return "seed" + std::to_string(info.param);
                         });

}  // namespace
