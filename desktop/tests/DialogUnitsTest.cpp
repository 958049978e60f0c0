/*
 * Pins the rounding of dialog units to pixels, across and down, and the rectangle built from both.
 */
#include "orva/desktop/DialogUnits.h"

#include <gtest/gtest.h>

namespace orva::desktop
{
namespace
{

TEST(DialogUnits, FourAcrossAreSixPixelsAndEightDownThirteenHalvesRoundingUp)
{
    struct Case
    {
        int units, across, down;
    };
    // Units of 3 across are 4.5 pixels: (18 + 2) / 4 gives 5. Units of 4 down are 6.5: (52 + 4) /
    // 8 gives 7.
    const Case cases[] = {
        {0, 0, 0},       {1, 2, 2},       {2, 3, 3},       {3, 5, 5},       {4, 6, 7},
        {7, 11, 11},     {8, 12, 13},     {52, 78, 85},    {57, 86, 93},    {104, 156, 169},
        {182, 273, 296}, {210, 315, 341}, {236, 354, 384}, {315, 473, 512},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(dialogUnitsAcross(c.units), c.across) << c.units;
        EXPECT_EQ(dialogUnitsDown(c.units), c.down) << c.units;
    }
    EXPECT_EQ(dialogUnits(7, 52, 196, 14), juce::Rectangle<int>(11, 85, 294, 23));
}

} // namespace
} // namespace orva::desktop
