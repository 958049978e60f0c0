/*
 * Checks the conversions between raw level or frequency values and what the user sees. Linear
 * volumes go through the taper table and a decibel text, level faders and monitor levels turn
 * signed or attenuation values into text and position, and frequencies are rounded before they are
 * formatted. The tables concentrate on limits, where a value is clamped or changes to "off".
 */
#include "orva/legacy/values/LevelTexts.h"

#include "orva/legacy/values/FrequencyTexts.h"
#include "orva/mixerapi/VolumeTaper.h"

#include <gtest/gtest.h>

namespace orva::legacy::values
{
namespace
{

TEST(VolumeTaper, EveryStepConvertsBackToItself)
{
    for (int step = 0; step < mixerapi::volumeTaperSteps; ++step)
    {
        EXPECT_EQ(mixerapi::ConvertLinearToStep(mixerapi::ConvertStepToLinear(step)), step) << step;
        if (step > 0)
        {
            // One below a step's linear value must fall to the step before, so the conversion
            // picks the largest step not above the value and does not round to the nearest.
            EXPECT_EQ(mixerapi::ConvertLinearToStep(mixerapi::gusLinearValues[step] - 1), step - 1) << step;
        }
    }
    EXPECT_EQ(mixerapi::ConvertLinearToStep(1), 0);
    // Values beyond 16 bits stop at the same step as 65535.
    EXPECT_EQ(mixerapi::ConvertLinearToStep(0xFFFFFFFF), 139);
}

TEST(LinearToTextdB, WholeDecibelsBelowFullScale)
{
    // The text is 20 * log10(linear / 65535) in whole decibels: 655 gives about -40.0 and 2 about
    // -90.3. The value 1 would be near -96 but already reads "off".
    const struct
    {
        uint32_t linear;
        const char* withSuffix;
        const char* bare;
    } cases[] = {{65535, "0dB", "0"}, {0xFFFFFFFF, "0dB", "0"}, {32768, "-6dB", "-6"}, {2, "-90dB", "-90"},
                 {1, "off", "off"},   {0, "off", "off"},        {655, "-40dB", "-40"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(LinearToTextdB(c.linear, true), c.withSuffix) << c.linear;
        EXPECT_EQ(LinearToTextdB(c.linear, false), c.bare) << c.linear;
    }
}

TEST(LevelFaderDisplay, BothScalesGiveTextAndPosition)
{
    // Text and position are limited separately: 120 tenths reads "12" while the position stops at
    // 100, and an attenuation of 180 still reads "-90" at position 0. Fractions are cut toward
    // zero, so -495 reads "-49" and 13 half-decibels read "-6".
    const struct
    {
        LevelScale scale;
        int32_t value;
        const char* text;
        int position;
    } cases[] = {
        {LevelScale::tenthsOfDb, 0, "0", 100},          {LevelScale::tenthsOfDb, -60, "-6", 88},
        {LevelScale::tenthsOfDb, 120, "12", 100},       {LevelScale::tenthsOfDb, -495, "-49", 1},
        {LevelScale::tenthsOfDb, -500, "off", 0},       {LevelScale::tenthsOfDb, -960, "off", 0},
        {LevelScale::halfDbAttenuation, 0, "0", 100},   {LevelScale::halfDbAttenuation, 13, "-6", 87},
        {LevelScale::halfDbAttenuation, 180, "-90", 0}, {LevelScale::halfDbAttenuation, 181, "off", 0},
        {LevelScale::halfDbAttenuation, 254, "off", 0}};
    for (const auto& c : cases)
    {
        const LevelFaderDisplay shown = levelFaderDisplay(c.scale, c.value);
        EXPECT_EQ(shown.text, c.text) << c.value;
        EXPECT_EQ(shown.position, c.position) << c.value;
    }
    // The control's minimum decides the scale, a negative one meaning tenths of a decibel.
    EXPECT_EQ(levelScaleOf(-960), LevelScale::tenthsOfDb);
    EXPECT_EQ(levelScaleOf(0), LevelScale::halfDbAttenuation);
}

TEST(MonitorLevelText, SignedTenthsAndIndicator)
{
    // The percentages fit (tenths + 480) / 6, rounded and held to 0..100: -60 gives 70 and 5 gives
    // 81. Hence -959 still has a text but shows 0 percent.
    const struct
    {
        int16_t tenths;
        const char* text;
        int percent;
    } cases[] = {{-960, "-", 0}, {-32768, "-", 0}, {-959, "-95.9", 0},  {-60, "-6.0", 70},
                 {0, "0.0", 80}, {5, "+0.5", 81},  {120, "+12.0", 100}, {32767, "+3276.7", 100}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(tenthsText(c.tenths), c.text) << c.tenths;
        EXPECT_EQ(monitorLevelPercent(c.tenths), c.percent) << c.tenths;
    }
}

TEST(PlayMixHalfDbDisplay, TooltipAndPosition)
{
    EXPECT_EQ(playMixHalfDbDisplay(7).text, "-3.5dB");
    EXPECT_EQ(playMixHalfDbDisplay(7).position, 93);
    // 100 - 150 would be negative, so the position stops at 0 although "off" starts only above
    // 180.
    EXPECT_EQ(playMixHalfDbDisplay(150).position, 0);
    EXPECT_EQ(playMixHalfDbDisplay(181).text, "off");
}

TEST(Frequency, RoundedAndShownInItsUnit)
{
    // Rounding goes to 100 Hz in the kHz range and to 100000 Hz in the MHz range, so 47950 becomes
    // 48000. The largest value goes down to 4294900000, because the nearest multiple, 4295000000,
    // does not fit in 32 bits.
    const struct
    {
        uint32_t hertz;
        uint32_t rounded;
        const char* shown;
    } cases[] = {{0, 0, "Not Present"},
                 {999, 999, "999 Hz"},
                 {1000, 1000, "1000 Hz"},
                 {44117, 44100, "44.1 kHz"},
                 {47950, 48000, "48.0 kHz"},
                 {1000000, 1000000, "1000.0 kHz"},
                 {12288017, 12300000, "12.3 MHz"},
                 {0xFFFFFFFF, 4294900000u, "4294.9 MHz"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(RoundFrequency(c.hertz), c.rounded) << c.hertz;
        EXPECT_EQ(DisplayFrequency(RoundFrequency(c.hertz)), c.shown) << c.hertz;
    }
}

} // namespace
} // namespace orva::legacy::values
