/*
 * Checks the volume taper table and the lookups over it. The table has to rise strictly, because
 * only then does each value belong to one step and convert back to it. The lookups differ in how
 * they round between steps, and they clamp at both ends.
 */
#include "orva/mixerapi/VolumeTaper.h"

#include <gtest/gtest.h>

namespace
{

using namespace orva::mixerapi;

TEST(VolumeTaperTest, RisesStrictlyFromSilenceToFullScale)
{
    EXPECT_EQ(gusLinearValues.front(), 0);
    EXPECT_EQ(gusLinearValues.back(), 65535);
    for (size_t i = 1; i < gusLinearValues.size(); ++i)
        EXPECT_LT(gusLinearValues[i - 1], gusLinearValues[i]) << "step " << i;
    // A few entries across the table, so a shifted or mistyped row shows.
    EXPECT_EQ(gusLinearValues[9], 655);
    EXPECT_EQ(gusLinearValues[56], 5126);
    EXPECT_EQ(gusLinearValues[100], 19792);
    EXPECT_EQ(gusLinearValues[138], 63555);
}

TEST(VolumeTaperTest, EveryStepConvertsToItsValueAndBack)
{
    for (int step = 0; step < volumeTaperSteps; ++step)
    {
        const uint32_t value = ConvertStepToLinear(step);
        EXPECT_EQ(ConvertLinearToStep(value), step);
        // An exact table value leaves nothing to round, so both lookups must name the same step.
        EXPECT_EQ(taperStepAtOrAbove(value), step);
    }
}

TEST(VolumeTaperTest, ValuesBetweenAndBeyondTheStepsRoundTheirOwnWay)
{
    struct Case
    {
        uint32_t linear;
        int below; // ConvertLinearToStep: the step at or below
        int above; // taperStepAtOrAbove: the step at or above
    };
    // 656 is one above entry 9 (655), so it lies between steps 9 and 10; 65536 exceeds the last
    // entry, and both lookups stay at 139.
    const Case cases[] = {
        {0, 0, 0},         {1, 0, 1},         {100, 4, 5},       {656, 9, 10},
        {65534, 138, 139}, {65535, 139, 139}, {65536, 139, 139}, {0xFFFFFFFF, 139, 139},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ConvertLinearToStep(c.linear), c.below) << c.linear;
        EXPECT_EQ(taperStepAtOrAbove(c.linear), c.above) << c.linear;
    }
}

TEST(VolumeTaperTest, StepsOutsideTheTableReadAsItsEnds)
{
    EXPECT_EQ(ConvertStepToLinear(-1), 0u);
    EXPECT_EQ(ConvertStepToLinear(-1000), 0u);
    EXPECT_EQ(ConvertStepToLinear(140), 65535u);
    EXPECT_EQ(ConvertStepToLinear(100000), 65535u);
}

} // namespace
