/*
 * Pins the captions for frequencies and converter ratios to exact strings, with inputs on both
 * sides of the points where unit, step or decimals change.
 */
#include "orva/panels/adapter/FrequencyText.h"

#include <gtest/gtest.h>

namespace orva
{
namespace
{

TEST(FrequencyText, RoundsToTheStepOfEachRange)
{
    // A range includes its upper limit: 12000 keeps three decimals, 12001 gets two. Below that
    // limit the step is 25 Hz, so 1012 rounds down to 1000 and 1013 up to 1025. Halves go up, as
    // 44150 shows.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "Not Present"},         {1, "1 Hz"},          {999, "999 Hz"},       {1000, "1000 Hz"},
        {1001, "1.000 kHz"},        {1013, "1.025 kHz"},  {1012, "1.000 kHz"},   {11999, "12.000 kHz"},
        {12000, "12.000 kHz"},      {12001, "12.00 kHz"}, {12026, "12.05 kHz"},  {22999, "23.00 kHz"},
        {23000, "23.00 kHz"},       {23001, "23.0 kHz"},  {44100, "44.1 kHz"},   {44149, "44.1 kHz"},
        {44150, "44.2 kHz"},        {47999, "48.0 kHz"},  {192000, "192.0 kHz"}, {1000000, "1000.0 kHz"},
        {1000001, "1.0 MHz"},       {1234567, "1.2 MHz"}, {1250000, "1.3 MHz"},  {24576000, "24.6 MHz"},
        {0xFFFFFFFF, "4295.0 MHz"},
    };
    for (const auto& [hertz, text] : cases)
        EXPECT_EQ(frequencyText(hertz), text) << hertz;
}

TEST(FrequencyText, SrcRatioIsSixteenDotSixteen)
{
    EXPECT_EQ(srcRatioText(0x00010000), "1.000 : 1");
    EXPECT_EQ(srcRatioText(0x00018000), "1.500 : 1");
    // 0xEB33 is 60211, and 60211 / 65536 = 0.91875, rounded to 0.919.
    EXPECT_EQ(srcRatioText(0x0000EB33), "0.919 : 1");
}

} // namespace
} // namespace orva
