/*
 * Checks the four meter scales and the law that turns a level into a bar. Segments count from 0 at
 * the top to 69 at the bottom, and 70 stands for an empty bar, so a lower number means a louder
 * level. The law tests pass their scale in, while the scale tests also switch the global one and
 * set it back to 114.
 */
#include "orva/legacy/controls/MeterBarLaw.h"
#include "orva/legacy/controls/MeterScale.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

// The range must be 40, 70, 96 or 114, since the result refers to an existing scale.
const MeterScale& scale(int range)
{
    const MeterScale* found = meterScaleForRange(range);
    EXPECT_NE(found, nullptr) << range;
    return *found;
}

TEST(MeterScaleTest, OnlyTheFourRangesExistAndAnUnknownOneKeepsTheCurrentScale)
{
    ASSERT_TRUE(VUSetScale(114));
    EXPECT_FALSE(VUSetScale(50));
    EXPECT_EQ(currentMeterScale().range, 114);
    ASSERT_TRUE(VUSetScale(70));
    EXPECT_EQ(currentMeterScale().range, 70);
    EXPECT_EQ(meterScaleForRange(0), nullptr);
    VUSetScale(114);
}

TEST(MeterScaleTest, EachScaleHasItsLabelsBandsAndTableEnds)
{
    struct Case
    {
        int range;
        size_t labels;
        int rows, lastRed, lastYellow;
        uint32_t top, bottom;
        int topLabel, bottomLabel;
    };
    // The last red and yellow segments belong to their bands. Top label minus bottom label gives
    // the range, such as 16 + 54 = 70.
    const Case cases[] = {
        {70, 20, 20, 9, 16, 524287, 181, 16, -54},
        {96, 20, 20, 16, 23, 65533, 1, 0, -96},
        {114, 20, 20, 9, 14, 524287, 5, 0, -114},
        {40, 16, 16, 16, 23, 15, 1, 0, -40},
    };
    for (const Case& c : cases)
    {
        const MeterScale& s = scale(c.range);
        SCOPED_TRACE(c.range);
        EXPECT_EQ(s.labels.size(), c.labels);
        EXPECT_EQ(s.labelRows, c.rows);
        EXPECT_EQ(s.lastRedSegment, c.lastRed);
        EXPECT_EQ(s.lastYellowSegment, c.lastYellow);
        EXPECT_EQ(s.thresholds->front(), c.top);
        EXPECT_EQ(s.thresholds->back(), c.bottom);
        EXPECT_EQ(s.labels.front(), c.topLabel);
        EXPECT_EQ(s.labels.back(), c.bottomLabel);
    }
}

TEST(MeterScaleTest, TheDecibelTableHasFourSegmentsPerStepAboveTenAndFiveBelow)
{
    // The values 15 to 11 take four segments apiece, 0 to 19, and 10 to 1 take five, 20 to 69.
    const auto& table = ghLogValuesdB;
    EXPECT_EQ(table[0], 15u);
    EXPECT_EQ(table[3], 15u);
    EXPECT_EQ(table[4], 14u);
    EXPECT_EQ(table[19], 11u);
    EXPECT_EQ(table[20], 10u);
    EXPECT_EQ(table[24], 10u);
    EXPECT_EQ(table[25], 9u);
    EXPECT_EQ(table[69], 1u);
}

TEST(MeterBarLawTest, TheFirstLitSegmentFollowsTheThresholds)
{
    struct Case
    {
        int range;
        uint32_t level;
        int first;
    };
    // Levels on the 96 scale lose their low three bits before the comparison: one less than 65533
    // * 8 becomes 65532 and misses the top threshold.
    const Case cases[] = {
        {70, 0, 70},          // silence lights nothing
        {70, 524287, 0},      // full scale lights all
        {70, 467088, 1},      // equal to a threshold lights that segment
        {70, 467087, 2},      // just below it does not
        {70, 181, 69},        // the last threshold
        {96, 65533u << 3, 0}, // compared after the shift by 3
        {96, (65533u << 3) - 1, 1},
        {96, 7, 70},   // shifted to 0
        {114, 20, 57}, // the table's 20 before 21 ends the run there
        {40, 15, 0},
        {40, 10, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeterBarLaw::firstLitSegment(scale(c.range), c.level), c.first)
            << c.range << " level " << c.level;
}

TEST(MeterBarLawTest, TheBarRisesAtOnceAndFallsOneSegmentPerUpdate)
{
    const MeterScale& s = scale(70);
    MeterBarLaw bar;
    // A new bar has nothing lit.
    EXPECT_EQ(bar.highestLit(), 70);

    const auto rise = bar.setLevel(s, 524287);
    EXPECT_TRUE(rise.lit);
    EXPECT_EQ(rise.first, 0);
    EXPECT_EQ(rise.end, 70);
    EXPECT_TRUE(bar.isLit(0));

    for (int update = 1; update <= 70; ++update)
    {
        // A fall darkens one segment, whatever the distance to the new level. The end is
        // exclusive, so the first update changes segment 0 and reports 0 to 1.
        const auto fall = bar.setLevel(s, 0);
        EXPECT_FALSE(fall.lit);
        EXPECT_EQ(fall.first, update - 1);
        EXPECT_EQ(fall.end, update);
        EXPECT_EQ(bar.highestLit(), update);
    }
    EXPECT_FALSE(bar.isLit(69));
    // Empty and still silent: an update at the bottom changes nothing.
    EXPECT_TRUE(bar.setLevel(s, 0).empty());

    // A rise in the middle of a fall redraws only the segments that light.
    bar.setLevel(s, 65536); // segment 18
    // One silent update drops the bar from segment 18 to 19.
    bar.setLevel(s, 0);
    // The bar now goes from 19 up to 6, so segments 6 to 18 light and the exclusive end is 19.
    const auto again = bar.setLevel(s, 262144); // segment 6
    EXPECT_TRUE(again.lit);
    EXPECT_EQ(again.first, 6);
    EXPECT_EQ(again.end, 19);
}

TEST(MeterBarLawTest, SegmentColoursFollowTheScalesBands)
{
    // This scale has its borders at 16 and 23; the checks take the segments on both sides of them.
    const MeterScale& s = scale(96);
    EXPECT_EQ(segmentColour(s, 0), SegmentColour::Red);
    EXPECT_EQ(segmentColour(s, 16), SegmentColour::Red);
    EXPECT_EQ(segmentColour(s, 17), SegmentColour::Yellow);
    EXPECT_EQ(segmentColour(s, 23), SegmentColour::Yellow);
    EXPECT_EQ(segmentColour(s, 24), SegmentColour::Green);
}

} // namespace
} // namespace orva::legacy
