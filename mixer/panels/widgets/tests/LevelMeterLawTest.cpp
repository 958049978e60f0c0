#include "orva/panels/widgets/LevelMeterLaw.h"

#include "orva/panels/widgets/OverloadCounter.h"

#include <gtest/gtest.h>
#include <vector>

namespace orva
{
namespace
{

int litSegments(const LevelMeterLaw& law)
{
    return law.segmentCount() - law.topDark();
}

TEST(LevelMeterLaw, StripMetersHave66Segments)
{
    EXPECT_EQ(LevelMeterLaw::segmentsForLength(136 - 2), 66);
    EXPECT_EQ(LevelMeterLaw::segmentsForLength(152 - 18), 66);
    EXPECT_EQ(LevelMeterLaw::segmentsForLength(2), 0);
}

TEST(LevelMeterLaw, RawValuesToLitSegments)
{
    struct Case
    {
        uint32_t raw;
        int lit;
    };
    const Case cases[] = {{0, 0},   {1, 0},    {500, 0},     {501, 0},
                          {502, 1}, {1000, 7}, {501187, 66}, {0xFFFFFFFF, 66}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(66 - LevelMeterLaw::topDarkFor(c.raw, 66), c.lit);
        LevelMeterLaw law;
        law.setSegmentCount(66);
        law.setLevel(c.raw); // a rise is shown at once
        EXPECT_EQ(litSegments(law), c.lit);
    }
}

TEST(LevelMeterLaw, FallsTwoSegmentsPerCallAndHoldsThePeakFor63Calls)
{
    LevelMeterLaw law;
    law.setSegmentCount(66);
    law.setLevel(501187);
    law.paintPeak();
    ASSERT_EQ(law.topDark(), 0);
    ASSERT_EQ(law.peak(), 0);

    for (int call = 1; call <= 33; ++call)
    {
        const LevelMeterLaw::Band band = law.setLevel(0);
        EXPECT_EQ(law.topDark(), 2 * call);
        EXPECT_FALSE(band.empty());
        EXPECT_EQ(band.endSegment, 2 * call); // the lower of the old and new level
        const LevelMeterLaw::PeakMarker marker = law.paintPeak();
        EXPECT_EQ(marker.litSegment, 0) << "held at call " << call;
        EXPECT_EQ(marker.unlitSegment, -1);
    }
    // Dark from here on; the peak stays until 63 updates have passed since it was reached.
    for (int call = 34; call <= 62; ++call)
    {
        law.setLevel(0);
        EXPECT_EQ(law.paintPeak().litSegment, 0) << call;
    }
    law.setLevel(0); // the 63rd update
    LevelMeterLaw::PeakMarker marker = law.paintPeak();
    EXPECT_EQ(marker.unlitSegment, 0);
    EXPECT_EQ(marker.litSegment, 1);
    for (int step = 2; step <= 65; ++step)
    {
        law.setLevel(0);
        marker = law.paintPeak();
        EXPECT_EQ(marker.litSegment, step);
    }
    // Off the end: no marker, and a silent meter asks for no repaint.
    law.setLevel(0);
    marker = law.paintPeak();
    EXPECT_EQ(marker.litSegment, -1);
    EXPECT_EQ(law.peak(), 66);
    EXPECT_TRUE(law.setLevel(0).empty());
}

TEST(LevelMeterLaw, SteadyLevelWithoutPeakRepaintsNothing)
{
    LevelMeterLaw law;
    law.setSegmentCount(66);
    EXPECT_TRUE(law.setLevel(0).empty());
    EXPECT_TRUE(law.setLevel(400).empty());
}

TEST(LevelMeterLaw, RepaintsOnlyWhileTheLevelOrTheMarkerMoves)
{
    // As the meter widget runs it: a paint follows every update that asked for one. The level drops
    // from segment 15 to 59 and stays; the marker stays at 15 for 63 updates, then falls one segment
    // per paint until it meets the level.
    LevelMeterLaw law;
    law.setSegmentCount(66);
    law.setLevel(100000);
    law.paintPeak();
    ASSERT_EQ(law.peak(), 15);
    std::vector<int> repainted;
    for (int update = 1; update <= 200; ++update)
    {
        if (law.setLevel(1000).empty())
            continue;
        repainted.push_back(update);
        law.paintPeak();
    }
    std::vector<int> expected;
    for (int update = 1; update <= 22; ++update) // the fall limit: 2 segments per update
        expected.push_back(update);
    for (int update = 63; update <= 106; ++update) // the marker falls from 15 to 59
        expected.push_back(update);
    EXPECT_EQ(repainted, expected);
    EXPECT_EQ(law.topDark(), 59);
    EXPECT_EQ(law.peak(), 59);
}

TEST(LevelMeterLaw, ShortMeterHoldsItsPeakUntilTheLevelComesBack)
{
    LevelMeterLaw law;
    law.setSegmentCount(40); // N / 50 == 0, N / 30 == 1
    law.setLevel(501187);
    law.paintPeak();
    for (int call = 0; call < 200; ++call)
    {
        law.setLevel(0);
        EXPECT_EQ(law.paintPeak().litSegment, 0);
    }
    EXPECT_EQ(law.topDark(), 40);
    // The level reaching the marker again resets the hold.
    law.setLevel(1000);
    EXPECT_EQ(law.peak(), 0);
    law.setLevel(501187);
    EXPECT_EQ(law.holdCount(), 0);
    EXPECT_EQ(law.peak(), 0);
}

TEST(LevelMeterLaw, PeakFollowsTheLoudestRecentLevel)
{
    LevelMeterLaw law;
    law.setSegmentCount(66);
    law.setLevel(1000);
    EXPECT_EQ(law.peak(), 59);
    law.paintPeak();
    law.setLevel(100000);
    EXPECT_LT(law.peak(), 59);
    EXPECT_EQ(law.peak(), law.topDark());
}

TEST(OverloadCounter, CountsToNinetyNineAndClearsTwoSecondsAfterTheLast)
{
    OverloadCounter box;
    uint32_t now = 1000;
    for (int poll = 0; poll < 120; ++poll, now += 250)
        EXPECT_TRUE(box.update(true, now).boxChanged);
    EXPECT_EQ(box.count(), 99);
    const uint32_t last = now - 250;
    EXPECT_FALSE(box.update(false, last + 2000).meterCleared);
    EXPECT_EQ(box.count(), 99);
    EXPECT_TRUE(box.update(false, last + 2001).meterCleared);
    EXPECT_EQ(box.count(), 0);
    EXPECT_FALSE(box.update(false, last + 5000).meterCleared);
}

TEST(OverloadCounter, SurvivesTheMillisecondCounterWrapping)
{
    OverloadCounter box;
    box.update(true, 0xFFFFFF00u);
    EXPECT_EQ(box.count(), 1);
    box.update(false, 0x00000100u); // 512 ms later
    EXPECT_EQ(box.count(), 1);
    box.update(false, 0x00000900u);
    EXPECT_EQ(box.count(), 0);
}

} // namespace
} // namespace orva
