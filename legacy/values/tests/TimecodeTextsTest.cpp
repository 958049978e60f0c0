/*
 * Checks the conversions between sample positions or packed words and timecode text, in both
 * directions, and the frame rate text. The position cases also run backwards where no precision is
 * lost.
 */
#include "orva/legacy/values/TimecodeTexts.h"

#include <gtest/gtest.h>

namespace orva::legacy::values
{
namespace
{

TEST(Timecode, SamplePositionsBothWays)
{
    const struct
    {
        uint32_t samples;
        uint32_t rate;
        const char* text;
    } cases[] = {{0, 48000, "0:00:00.00"},
                 {48000 * 3661 + 24000, 48000, "1:01:01.50"},
                 {44100 * 59 + 441 * 99, 44100, "0:00:59.99"},
                 {44117 * 60, 44117, "0:01:00.02"},
                 {123456, 49, "0:00:00.00"},
                 {0xFFFFFFFF, 192000, "6:12:49.62"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(DisplayTimecode(c.samples, c.rate), c.text) << c.samples;
        // The rate is rounded to the nearest 100, so 44117 counts as 44100 and 49 as 0. Text
        // resolves hundredths of a second, so only whole hundredths can return to the same sample
        // count.
        const uint32_t roundedRate = (c.rate + 50) / 100 * 100;
        if (roundedRate != 0 && c.samples % (roundedRate / 100) == 0)
        {
            EXPECT_EQ(ChangeTimecodeSamples(c.text, c.rate), c.samples) << c.text;
        }
    }
    // Missing fields count as zero from the right: a lone number is hours.
    EXPECT_EQ(ChangeTimecodeSamples("2", 48000), 2u * 3600 * 48000);
    EXPECT_EQ(ChangeTimecodeSamples("0:1", 48000), 60u * 48000);
    EXPECT_EQ(ChangeTimecodeSamples("", 48000), 0u);
    EXPECT_EQ(ChangeTimecodeSamples("1:02:03.04", 0), 0u);
}

TEST(Timecode, PackedWordsBothWays)
{
    EXPECT_EQ(packedTimecodeText(0x01020304), "01:02:03:04");
    EXPECT_EQ(ChangeTimeCode("01:02:03:04"), 0x01020304u);
    EXPECT_EQ(ChangeTimeCode("23:59:59:29"), 0x173B3B1Du);
    // Fields are masked, not clamped: 255 keeps 5 bits for hours and frames, 6 for minutes and
    // seconds.
    EXPECT_EQ(ChangeTimeCode("255:255:255:255"), 0x1F3F3F1Fu);
    EXPECT_EQ(ChangeTimeCode("12"), 0x0C000000u);
    EXPECT_EQ(ChangeTimeCode("x:y"), 0u);
}

TEST(Timecode, FrameRateText)
{
    EXPECT_EQ(frameRateText(25000), " 25 fps ");
    EXPECT_EQ(frameRateText(29970), " 30 fps ");
    EXPECT_EQ(frameRateText(49900), " 50 fps ");
    EXPECT_EQ(frameRateText(49901), " Unknown ");
}

} // namespace
} // namespace orva::legacy::values
