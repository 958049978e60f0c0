/*
 * Checks how a scroll code and thumb position turn a current volume or level into the next one,
 * and how a source line finds its partner. The scroll functions return whether there is something
 * to write and deliver the value through a reference. Volumes move in steps of the taper, so
 * expected values go through ConvertStepToLinear; levels are compared directly as tenths of a dB
 * or as half-dB attenuation.
 */
#include "orva/legacy/values/VolumeChange.h"

#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/mixerapi/VolumeTaper.h"

#include <gtest/gtest.h>

namespace orva::legacy::values
{
namespace
{

using mixerapi::ConvertStepToLinear;

TEST(VolumeAfterScroll, StepsOnTheTaper)
{
    const uint32_t at100 = ConvertStepToLinear(100);
    // A line moves 2 steps and a page 9, within 0 to 139. A value between two steps, such as at100
    // + 1, still moves from step 100. Only thumbTrack uses the position, and 500 is held at 139.
    const struct
    {
        uint32_t current;
        int code;
        int position;
        int step;
    } cases[] = {{at100, scroll::lineUp, 0, 102},     {at100, scroll::lineDown, 0, 98},
                 {at100, scroll::pageUp, 0, 109},     {at100, scroll::pageDown, 0, 91},
                 {at100, scroll::thumbTrack, 37, 37}, {at100, scroll::bottom, 0, 0},
                 {at100, scroll::top, 0, 139},        {at100, scroll::thumbPosition, 5, 139},
                 {65535, scroll::pageUp, 0, 139},     {0, scroll::pageDown, 0, 0},
                 {at100 + 1, scroll::lineUp, 0, 102}, {at100, scroll::thumbTrack, 500, 139}};
    for (const auto& c : cases)
    {
        uint32_t next = 0;
        ASSERT_TRUE(volumeAfterScroll(c.current, c.code, c.position, next)) << c.code;
        EXPECT_EQ(next, ConvertStepToLinear(c.step)) << c.code << " " << c.position;
    }
    // A false result must leave the output alone, which the preset 7 shows.
    uint32_t untouched = 7;
    EXPECT_FALSE(volumeAfterScroll(at100, scroll::endScroll, 0, untouched));
    EXPECT_EQ(untouched, 7u);
}

TEST(LevelAfterScroll, BothScalesAndTheirLimits)
{
    // In tenths of a dB a line is 5 and a page 50. The bar's position p stands for (p - 100) * 5,
    // so 90 gives -50. Its low end, -500, is replaced by -960: a page down from -450 lands there.
    // Attenuation runs the other way: position 30 gives 100 - 30 = 70, and reaching 100 gives 254.
    // Going back, 254 counts as 100, so one line down is 99.
    const struct
    {
        LevelScale scale;
        int32_t current;
        int code;
        int position;
        int32_t next;
    } cases[] = {
        {LevelScale::tenthsOfDb, -60, scroll::lineUp, 0, -55},
        {LevelScale::tenthsOfDb, -60, scroll::pageDown, 0, -110},
        {LevelScale::tenthsOfDb, -2, scroll::lineUp, 0, 0},
        {LevelScale::tenthsOfDb, -450, scroll::pageDown, 0, -960},
        {LevelScale::tenthsOfDb, -60, scroll::thumbTrack, 90, -50},
        {LevelScale::tenthsOfDb, -60, scroll::thumbTrack, 0, -960},
        {LevelScale::tenthsOfDb, -60, scroll::bottom, 0, -960},
        {LevelScale::tenthsOfDb, -960, scroll::thumbPosition, 0, 0},
        {LevelScale::halfDbAttenuation, 10, scroll::lineUp, 0, 11},
        {LevelScale::halfDbAttenuation, 10, scroll::pageDown, 0, 0},
        {LevelScale::halfDbAttenuation, 254, scroll::lineDown, 0, 99},
        {LevelScale::halfDbAttenuation, 95, scroll::pageUp, 0, 254},
        {LevelScale::halfDbAttenuation, 10, scroll::thumbTrack, 30, 70},
        {LevelScale::halfDbAttenuation, 10, scroll::bottom, 0, 254},
        {LevelScale::halfDbAttenuation, 10, scroll::top, 0, 0},
    };
    for (const auto& c : cases)
    {
        int32_t next = 12345;
        ASSERT_TRUE(levelAfterScroll(c.scale, c.current, c.code, c.position, next)) << c.code;
        EXPECT_EQ(next, c.next) << c.current << " code " << c.code;
    }
    int32_t next = 0;
    EXPECT_FALSE(levelAfterScroll(LevelScale::tenthsOfDb, 0, scroll::endScroll, 0, next));
}

TEST(PlayMixAfterScroll, TrackBarsOfBothKinds)
{
    uint32_t volume = 0;
    // A page is again 9 steps, but here thumbPosition takes the given position as the step.
    ASSERT_TRUE(playMixVolumeAfterScroll(ConvertStepToLinear(50), scroll::pageUp, 0, volume));
    EXPECT_EQ(volume, ConvertStepToLinear(59));
    ASSERT_TRUE(playMixVolumeAfterScroll(ConvertStepToLinear(50), scroll::thumbPosition, 80, volume));
    EXPECT_EQ(volume, ConvertStepToLinear(80));
    ASSERT_TRUE(playMixVolumeAfterScroll(ConvertStepToLinear(50), scroll::top, 0, volume));
    EXPECT_EQ(volume, 65535u);
    // End-scroll follows every move; writing anything then would undo the move.
    EXPECT_FALSE(playMixVolumeAfterScroll(ConvertStepToLinear(50), scroll::endScroll, 0, volume));

    // The limits -960 and 120 are passed in by the caller, and a page is 30 tenths here. The
    // current level is brought into range before the step is added: -2000 becomes -960 and then
    // -955. A page up from 110 stops at 120.
    const struct
    {
        LevelScale scale;
        int32_t current;
        int code;
        int position;
        int32_t next;
    } cases[] = {{LevelScale::halfDbAttenuation, 10, scroll::lineDown, 0, 9},
                 {LevelScale::halfDbAttenuation, 10, scroll::thumbTrack, 100, 0},
                 {LevelScale::halfDbAttenuation, 10, scroll::bottom, 0, 254},
                 {LevelScale::halfDbAttenuation, 10, scroll::top, 0, 0},
                 {LevelScale::tenthsOfDb, -60, scroll::pageUp, 0, -30},
                 {LevelScale::tenthsOfDb, 110, scroll::pageUp, 0, 120},
                 {LevelScale::tenthsOfDb, -2000, scroll::lineUp, 0, -955},
                 {LevelScale::tenthsOfDb, 0, scroll::top, 0, 120},
                 {LevelScale::tenthsOfDb, 0, scroll::bottom, 0, -960},
                 {LevelScale::tenthsOfDb, 0, scroll::thumbTrack, 40, -960}};
    for (const auto& c : cases)
    {
        int32_t next = 0;
        ASSERT_TRUE(playMixLevelAfterScroll(c.scale, c.current, c.code, c.position, -960, 120, next));
        EXPECT_EQ(next, c.next) << c.current << " code " << c.code;
    }
    int32_t level = 0;
    EXPECT_FALSE(
        playMixLevelAfterScroll(LevelScale::halfDbAttenuation, 10, scroll::endScroll, 0, -960, 120, level));
}

TEST(PartnerSourceLine, AlternatingBlocksOfTheStride)
{
    // Lines are grouped into blocks of the stride, counted from the base 120. An even block pairs
    // with the next one and an odd block with the previous one: 125 has offset 5, block 1, and
    // goes back to 121. A stride of 0 has no blocks, so the line comes back unchanged.
    EXPECT_EQ(partnerSourceLine(120, 120, 4), 124u);
    EXPECT_EQ(partnerSourceLine(123, 120, 4), 127u);
    EXPECT_EQ(partnerSourceLine(125, 120, 4), 121u);
    EXPECT_EQ(partnerSourceLine(142, 120, 22), 120u);
    EXPECT_EQ(partnerSourceLine(130, 120, 22), 152u);
    EXPECT_EQ(partnerSourceLine(130, 120, 0), 130u);
}

} // namespace
} // namespace orva::legacy::values
