/*
 * Checks the volume stepping and mute functions against tables of inputs and expected results.
 * Each stepping test walks its table with EXPECT_EQ, so a failing row prints its inputs and the
 * later rows still run. The functions get the current value as an argument and no state is carried
 * between rows, so their order is free.
 */
#include "orva/tray/VolumeLaws.h"

#include <gtest/gtest.h>

namespace
{

using namespace orva::tray;
using D = VolumeDirection;

TEST(VolumeLawsTest, TaperStepsOneTableEntryPerPress)
{
    struct Case
    {
        uint32_t current;
        D direction;
        uint32_t next;
    };
    // A value between two entries counts as the upper one: 1 lies between 0 and 2, so up gives 7
    // and down gives 0, just as for 2. 70000 counts as the top entry.
    const Case cases[] = {
        {0, D::Up, 2},         {0, D::Down, 0},         {65535, D::Down, 63555}, {65535, D::Up, 65535},
        {100, D::Up, 165},     {100, D::Down, 66},      {2, D::Up, 7},           {2, D::Down, 0},
        {63555, D::Up, 65535}, {70000, D::Down, 63555}, {1, D::Down, 0},         {1, D::Up, 7},
        {0, D::Max, 65535},    {12345, D::Max, 65535},
    };
    for (const Case& c : cases)
        EXPECT_EQ(taperVolumeStep(c.current, c.direction), c.next)
            << c.current << " direction " << static_cast<int>(c.direction);
}

TEST(VolumeLawsTest, SignedFaderMovesOneTenthWithinItsBounds)
{
    struct Case
    {
        int32_t current;
        int32_t upper;
        D direction;
        int32_t next;
    };
    // The value is brought into range before the step: 500 becomes 120, then 119.
    const Case cases[] = {
        {120, 120, D::Up, 120},     {-300, 120, D::Max, 120},
        {-960, 120, D::Down, -960}, {-960, 120, D::Up, -959},
        {0, 120, D::Down, -1},      {0, 60, D::Up, 1},
        {500, 120, D::Down, 119},   {-2000, 120, D::Up, -959},
        {5, -1000, D::Up, -960}, // bounds crossed: the value still lies in [-960, upper]
    };
    for (const Case& c : cases)
        EXPECT_EQ(signedFaderStep(c.current, c.upper, c.direction), c.next)
            << c.current << " upper " << c.upper << " direction " << static_cast<int>(c.direction);
}

TEST(VolumeLawsTest, AttenuationFaderLoudestAtZeroAndOffPastEighty)
{
    struct Case
    {
        int32_t current;
        D direction;
        int32_t next;
    };
    // Larger numbers are quieter. Down from 79 jumps to 182, and up from there returns to 79.
    const Case cases[] = {
        {79, D::Down, 182}, {0, D::Up, 0},    {40, D::Max, 0},     {182, D::Max, 0}, {40, D::Up, 39},
        {40, D::Down, 41},  {182, D::Up, 79}, {182, D::Down, 182}, {-5, D::Down, 1}, {78, D::Down, 79},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attenuationFaderStep(c.current, c.direction), c.next)
            << c.current << " direction " << static_cast<int>(c.direction);
}

TEST(VolumeLawsTest, MuteTakesTheOppositeOfTheFirstLine)
{
    EXPECT_EQ(toggledMuteState(0), 1u);
    EXPECT_EQ(toggledMuteState(1), 0u);
    // Any nonzero state counts as on; flipping only the lowest bit would give 0xFFFFFFFE.
    EXPECT_EQ(toggledMuteState(0xFFFFFFFF), 0u);
}

} // namespace
