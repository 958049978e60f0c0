/*
 * Checks the arithmetic behind the monitor strips, in tenths of a decibel from -960 for off to
 * 120. A strip's pan and level are derived from the levels of its left and right outputs, and the
 * reverse conversion yields the two levels to write. The remaining tests cover how scroll codes
 * move fader and panner, the limits applied to the results, and the row labels.
 */
#include "orva/legacy/values/MonitorLaws.h"

#include "orva/legacy/controls/ScrollCodes.h"

#include <gtest/gtest.h>

namespace orva::legacy::values
{
namespace
{

TEST(MonitorPan, PanAndLevelFromTheTwoOutputs)
{
    // The louder output gives the level, and the pan is the other's share of the distance to -960,
    // scaled to 64. Inputs are limited first: 32767 becomes 120, so against 0 the pan is 64 * 120
    // / 1080, cut to 7 on the left. Two outputs that are both off give pan 0.
    const struct
    {
        int16_t left;
        int16_t right;
        int pan;
        int level;
    } cases[] = {{-60, -60, 0, -60},   {0, -960, -64, 0},     {-960, 0, 64, 0},      {0, -480, -32, 0},
                 {-480, 0, 32, 0},     {-960, -960, 0, -960}, {-962, -961, 0, -960}, {-32768, -963, 0, -960},
                 {-961, 120, 64, 120}, {32767, 0, -7, 120}};
    for (const auto& c : cases)
    {
        const PanAndLevel derived = panAndLevelFromOutputs(c.left, c.right);
        EXPECT_EQ(derived.pan, c.pan) << c.left << " " << c.right;
        EXPECT_EQ(derived.level, c.level) << c.left << " " << c.right;
    }
}

TEST(MonitorPan, OutputsForPanRoundTrip)
{
    // The attenuated side loses its share of the range above -960: at level -60 and pan 32 half of
    // 900 is taken, giving -60 - 450 = -510. A pan of -200 is treated as -64.
    const struct
    {
        int pan;
        int level;
        int left;
        int right;
    } cases[] = {{0, 0, 0, 0},      {-64, 0, 0, -960},    {64, 0, -960, 0},
                 {-32, 0, 0, -480}, {32, -60, -510, -60}, {-200, 0, 0, -960}};
    for (const auto& c : cases)
    {
        const OutputLevels levels = outputLevelsForPan(c.pan, c.level);
        EXPECT_EQ(levels.left, c.left) << c.pan;
        EXPECT_EQ(levels.right, c.right) << c.pan;
    }
    // Only the level is compared, since one output always keeps it unattenuated here.
    for (int pan = -64; pan <= 64; pan += 8)
    {
        const OutputLevels levels = outputLevelsForPan(pan, 0);
        EXPECT_EQ(
            panAndLevelFromOutputs(static_cast<int16_t>(levels.left), static_cast<int16_t>(levels.right))
                .level,
            0)
            << pan;
    }
}

TEST(MonitorLevel, LimitsAndDisplay)
{
    EXPECT_EQ(limitedMonitorLevel(200), 120);
    EXPECT_EQ(limitedMonitorLevel(-499), -499);
    // From -500 down the level jumps to -960, so nothing between the two is ever returned as a
    // limited level.
    EXPECT_EQ(limitedMonitorLevel(-500), -960);
    EXPECT_EQ(monitorLevelDisplay(0).text, "0.0");
    EXPECT_EQ(monitorLevelDisplay(0).position, 100);
    // Five tenths make one position, with 0 dB at 100: 100 + 120 / 5 = 124.
    EXPECT_EQ(monitorLevelDisplay(120).position, 124);
    EXPECT_EQ(monitorLevelDisplay(-60).text, "-6.0");
    EXPECT_EQ(monitorLevelDisplay(-499).position, 1);
    EXPECT_EQ(monitorLevelDisplay(-960).text, "off");
    EXPECT_EQ(monitorLevelDisplay(-960).position, 0);
}

TEST(MonitorFader, EveryCode)
{
    // Line and page codes step from the given position by 5 and 30 tenths, while thumbTrack and
    // endScroll take the position itself, so 76 is (76 - 100) * 5 = -120. The thumbPosition and
    // top codes return to 0 dB despite position 3, and bottom switches off.
    const struct
    {
        int code;
        int position;
        int level;
    } cases[] = {
        {scroll::lineUp, 100, 5},       {scroll::lineDown, 100, -5},    {scroll::pageUp, 100, 30},
        {scroll::pageDown, 100, -30},   {scroll::thumbPosition, 3, 0},  {scroll::top, 3, 0},
        {scroll::bottom, 100, -960},    {scroll::thumbTrack, 124, 120}, {scroll::endScroll, 76, -120},
        {scroll::thumbTrack, 0, -960},  {scroll::thumbTrack, 1, -495},  {scroll::lineUp, 124, 120},
        {scroll::thumbTrack, -50, -960}};
    for (const auto& c : cases)
        EXPECT_EQ(monitorFaderLevel(c.code, c.position), c.level) << c.code << " " << c.position;
}

TEST(MonitorPanner, EveryCode)
{
    EXPECT_EQ(monitorPanAfterScroll(scroll::lineUp, 0, -20, false), -21);
    EXPECT_EQ(monitorPanAfterScroll(scroll::lineDown, 0, 64, false), 64);
    // With the last argument true, a line step jumps to the end of the range instead of moving by
    // one.
    EXPECT_EQ(monitorPanAfterScroll(scroll::lineUp, 0, 10, true), -64);
    EXPECT_EQ(monitorPanAfterScroll(scroll::lineDown, 0, -10, true), 64);
    EXPECT_EQ(monitorPanAfterScroll(scroll::thumbTrack, -20, 5, false), -20);
    // The position is limited to 64 here, and the current pan of 5 plays no part.
    EXPECT_EQ(monitorPanAfterScroll(scroll::endScroll, 99, 5, false), 64);
    EXPECT_EQ(monitorPanAfterScroll(scroll::top, 30, 5, false), 0);
}

TEST(MonitorRows, RecordPairsThenPlayPairs)
{
    // The second argument is the number of record rows; play rows start after them and count
    // channels from 01 again, so row 8 of 8 is "Play 01+02".
    EXPECT_EQ(monitorRowLabel(0, 8), "Record 01+02");
    EXPECT_EQ(monitorRowLabel(7, 8), "Record 15+16");
    EXPECT_EQ(monitorRowLabel(8, 8), "Play 01+02");
    EXPECT_EQ(monitorRowLabel(15, 8), "Play 15+16");
}

} // namespace
} // namespace orva::legacy::values
