/*
 * Pins down how raw status words become display texts, colours and led states. Most tests pass
 * literal words to one conversion function and compare the returned string or the fields of the
 * returned struct, often from a table of cases. The tests share no state, so their order does not
 * matter. The expected values also fix which bits take precedence, which codes count as unknown
 * and where integer division truncates.
 */
#include "orva/legacy/values/StatusTexts.h"

#include "orva/legacy/values/DigitalInputStatus.h"
#include "orva/legacy/values/RateTables.h"
#include "orva/legacy/values/RecordSourceLabel.h"

#include <gtest/gtest.h>

namespace orva::legacy::values
{
namespace
{

TEST(StreamFormat, FlagsBeforeWidthAndChannels)
{
    // The low byte is the sample width and the next byte the channel count: 0x0618 is 24 bit with
    // 6 channels, shown as 5.1. A count of 3 has no name and gives Unknown. 0x20218 and 0x10218
    // carry the same width and channels as 0x100218, but their flag replaces the whole text.
    const struct
    {
        uint32_t word;
        const char* text;
    } cases[] = {{0x180000, "ASIO"},       {0x100218, "24 bit Stereo"}, {0x20218, "Dolby Digital"},
                 {0x10218, "WMA"},         {0x0110, "16 bit Mono"},     {0x0618, "24 bit 5.1"},
                 {0x1020, "32 bit 16 Ch"}, {0x0318, "24 bit Unknown"},  {0, "0 bit Unknown"}};
    for (const auto& c : cases)
        EXPECT_EQ(streamFormatText(c.word), c.text) << std::hex << c.word;
}

TEST(TransferTiming, StripTextAndDialogFiguresNeverDivideByZero)
{
    // The high half of the word is the size S and the low half the time T. D is S * 10000 / T, so
    // 2048 * 10000 / 256 = 80000, and E is D / 330 cut to a whole number, 242. A zero T yields No
    // Data instead of a division.
    EXPECT_EQ(sampleCountText(0x08000100), "S2048 T256 D80000 E242%");
    EXPECT_EQ(sampleCountText(0x08000000), "No Data");
    EXPECT_EQ(sampleCountText(0x20000100), "S8192 T256 D320000 E969%");

    TransferTiming timing{};
    // The second argument is the divisor for the efficiency: 80000 / 660 = 121, half of what the
    // strip text shows for the same word.
    ASSERT_TRUE(transferTiming(0x08000100, 660, 4096, timing));
    EXPECT_EQ(timing.size, 2048u);
    EXPECT_EQ(timing.rate, 80000u);
    EXPECT_EQ(timing.efficiency, 121u);
    ASSERT_TRUE(transferTiming(0x20000100, 330, 4096, timing));
    // The word holds 8192, but the third argument caps the reported size at 4096.
    EXPECT_EQ(timing.size, 4096u);
    // Both possible divisors are tested at zero, first the time in the low half of the word, then
    // the second argument. Either one makes the call return false.
    EXPECT_FALSE(transferTiming(0xFFFF0000, 330, 4096, timing));
    EXPECT_FALSE(transferTiming(0x08000100, 0, 4096, timing));
    // The largest size with the smallest time gives 65535 * 10000 = 655350000, which still fits in
    // 32 bits.
    ASSERT_TRUE(transferTiming(0xFFFF0001, 330, UINT32_MAX, timing));
    EXPECT_EQ(timing.rate, 655350000u);
}

TEST(ConverterRatios, BothEncodings)
{
    // This ratio has 16 fraction bits, so 0x18000 / 65536 = 1.5. Zero and all ones are not ratios
    // but states, and both are shown in grey.
    EXPECT_EQ(srcRatioText(0x10000).text, "1.000 : 1");
    EXPECT_EQ(srcRatioText(0x10000).colour, TextColour::black);
    EXPECT_EQ(srcRatioText(0x18000).text, "1.500 : 1");
    EXPECT_EQ(srcRatioText(0xFFFFFFFF).text, "SRC Off");
    EXPECT_EQ(srcRatioText(0xFFFFFFFF).colour, TextColour::grey);
    EXPECT_EQ(srcRatioText(0).text, "Unknown");
    EXPECT_EQ(srcRatioText(0).colour, TextColour::grey);
    // The OLink ratio has only 6 fraction bits: 0x50 is 80 / 64 = 1.25, and 0xFF is 255 / 64 =
    // 3.984. Its unknown text keeps a space on either side, unlike the one above.
    EXPECT_EQ(olinkSrcRatioText(0x50), "1.250 : 1");
    EXPECT_EQ(olinkSrcRatioText(0xFF), "3.984 : 1");
    EXPECT_EQ(olinkSrcRatioText(0), " Unknown ");
}

TEST(ModuleNames, KnownIdsAndTheCallersFallback)
{
    EXPECT_EQ(olinkModuleName(1, "None"), "OL-ADAT");
    EXPECT_EQ(olinkModuleName(2, "None"), "OL-AES");
    EXPECT_EQ(olinkModuleName(38, "None"), "Zephra 16");
    EXPECT_EQ(olinkModuleName(39, "None"), "Zephra 8");
    // An id without a name returns the caller's text unchanged, so each caller decides how a
    // missing module reads.
    EXPECT_EQ(olinkModuleName(255, "None"), "None");
    EXPECT_EQ(olinkModuleName(3, "Unknown!"), "Unknown!");
}

TEST(TrueLock, StatusFollowsEnableAndClockSource)
{
    // Bit 0 wins over bit 1: 0x03 reads Locked, while 0x02 alone reads Range. Bit 2 lights the
    // first led. The Range row has the enable off but clock source 0 and still shows a status;
    // with source 2 the disabled state hides both the lock bit and the leds of 0x3D.
    const struct
    {
        uint32_t word;
        bool enabled;
        uint32_t source;
        const char* text;
        Background background;
        Led firstLed;
    } cases[] = {{0x05, true, 3, "Locked", Background::green, Led::green},
                 {0x03, true, 3, "Locked", Background::green, Led::off},
                 {0x02, false, 0, "Range", Background::red, Led::off},
                 {0x00, true, 1, "Working", Background::yellow, Led::off},
                 {0x3D, false, 2, "Disabled", Background::none, Led::off}};
    for (const auto& c : cases)
    {
        const TrueLockStatus status = trueLockStatus(c.word, c.enabled, c.source);
        EXPECT_EQ(status.field.text, c.text) << c.word;
        EXPECT_EQ(status.field.background, c.background) << c.word;
        EXPECT_EQ(status.leds[0], c.firstLed) << c.word;
    }
    // 0x3C sets bits 2 to 5 and leaves the two lock bits clear, so the leds light without a lock.
    const TrueLockStatus all = trueLockStatus(0x3C, true, 0);
    for (Led led : all.leds)
        EXPECT_EQ(led, Led::green);
    EXPECT_EQ(trueLockStatus(0x3C, false, 1).field.colour, TextColour::grey);
}

TEST(SyncWord, HexTextAndColourOfItsPartner)
{
    // The three words differ only in bits 20 and 23. Setting bit 20 turns green into red with
    // white text, and clearing bit 23 removes the background. The text is padded to eight
    // lower-case hex digits.
    EXPECT_EQ(syncWordLook(0xC00000).background, Background::green);
    EXPECT_EQ(syncWordLook(0xC00000).text, "00c00000");
    EXPECT_EQ(syncWordLook(0xD00000).background, Background::red);
    EXPECT_EQ(syncWordLook(0xD00000).colour, TextColour::white);
    EXPECT_EQ(syncWordLook(0x400000).background, Background::none);
}

TEST(DigitalInGroup, LedsByStatusBits)
{
    // The word is 0x7FF, with its eleven low bits set, yet only led 4 lights: an unknown mode
    // keeps the other leds dark whatever their bits say. The leds are counted from 1 here.
    const DigitalInGroup unknown = digitalInGroup(0x10 | 0x7FF);
    EXPECT_EQ(unknown.modeText, "Unknown");
    for (int led = 1; led <= 10; ++led)
        EXPECT_EQ(unknown.leds[led], led == 4 ? Led::red : Led::off) << led;

    const DigitalInGroup consumer = digitalInGroup(0x100 | 0x40 | 0x01);
    EXPECT_EQ(consumer.modeText, "Consumer");
    EXPECT_EQ(consumer.leds[4], Led::green);
    EXPECT_EQ(consumer.leds[5], Led::green);
    EXPECT_EQ(consumer.leds[7], Led::red);
    EXPECT_EQ(consumer.leds[10], Led::red);
    EXPECT_EQ(consumer.leds[2], Led::green);
    EXPECT_EQ(consumer.leds[3], Led::green);
    EXPECT_EQ(consumer.leds[1], Led::off);

    const DigitalInGroup professional = digitalInGroup(0x800 | 0x400 | 0x08 | 0x26);
    EXPECT_EQ(professional.modeText, "Professional");
    EXPECT_EQ(professional.leds[5], Led::off);
    EXPECT_EQ(professional.leds[1], Led::green);
    EXPECT_EQ(professional.leds[6], Led::red);
    EXPECT_EQ(professional.leds[8], Led::red);
    EXPECT_EQ(professional.leds[9], Led::red);
    EXPECT_EQ(professional.leds[2], Led::off);
    EXPECT_EQ(professional.leds[3], Led::off);
}

TEST(DigitalInRow, UnlockedWinsOverEverything)
{
    // Bit 0 means unlocked. The other bits set here would fill these fields on a locked input, so
    // blank grey fields show that nothing is decoded from them.
    const DigitalInRow row = digitalInRow(0x1FFFFF);
    EXPECT_EQ(row.fields[4].text, "Unlocked");
    for (int field : {0, 1, 5, 7, 9, 11})
    {
        EXPECT_EQ(row.fields[field].text, "") << field;
        EXPECT_EQ(row.fields[field].background, Background::none) << field;
        EXPECT_EQ(row.fields[field].colour, TextColour::grey) << field;
    }
}

TEST(DigitalInRow, FieldsOfALockedInput)
{
    // Bit 0 is clear in each word. The data type sits in bits 7 to 11, so 0x380 is type 7 and
    // 0xA80 type 21. Emphasis starts at bit 12, and the rate code at bit 16, where 4 is 44.1 kHz.
    // In 0x250000 the code is 5, 48.0 kHz, because bit 21 does not belong to it.
    const struct
    {
        uint32_t word;
        int field;
        const char* text;
        Background background;
    } cases[] = {{0x04, 4, "Locked", Background::green},      {0x00, 4, "S/P DIF", Background::cyan},
                 {0x02, 5, "Valid", Background::green},       {0x00, 5, "Invalid", Background::red},
                 {0x10, 7, "Error", Background::red},         {0x00, 7, "OK", Background::green},
                 {0x20, 9, "Error", Background::red},         {0x00, 1, "PCM", Background::green},
                 {0x380, 1, "PCM24", Background::green},      {0x400, 1, "Non-PCM", Background::yellow},
                 {0xA80, 1, "MPEG2AAC", Background::yellow},  {0x1000, 11, "Unknown", Background::none},
                 {0x2000, 11, "50/15us", Background::green},  {0x3000, 11, "J.17", Background::green},
                 {0x40000, 0, "44.1 kHz", Background::green}, {0x90000, 0, "192.0 kHz", Background::green},
                 {0xA0000, 0, "Unknown", Background::red},    {0x00000, 0, "Unknown", Background::red},
                 {0x250000, 0, "48.0 kHz", Background::green}};
    for (const auto& c : cases)
    {
        const DigitalInRow row = digitalInRow(c.word);
        EXPECT_EQ(row.fields[c.field].text, c.text) << std::hex << c.word;
        EXPECT_EQ(row.fields[c.field].background, c.background) << std::hex << c.word;
    }
    // Types 22 and 31 have no name, which the row reports through typeKnown.
    EXPECT_FALSE(digitalInRow(0xB00).typeKnown);
    EXPECT_FALSE(digitalInRow(0xF80).typeKnown);
}

TEST(RecordSourceLabel, EveryFamilyAndRange)
{
    // The O labels fit groups of sixteen that start at input 8: input 24 gives (24 - 8) / 16 + 1 =
    // 2, hence O2I1. The last row applies this to the largest index, where the group number
    // reaches 268435456 without wrapping.
    const struct
    {
        InputLabelFamily family;
        uint32_t input;
        const char* label;
    } cases[] = {{InputLabelFamily::tesselFamily, 0, "DI1L"},
                 {InputLabelFamily::tesselFamily, 15, "DI8R"},
                 {InputLabelFamily::tesselFamily, 16, "OIn1"},
                 {InputLabelFamily::tesselFamily, 31, "OIn16"},
                 {InputLabelFamily::tesselFamily, 32, "50.1"},
                 {InputLabelFamily::orvaTwoA, 4, "LBIL"},
                 {InputLabelFamily::orvaTwoB, 2, "????"},
                 {InputLabelFamily::orvaTwoC, 5, "AIn6"},
                 {InputLabelFamily::pico, 3, "LBI2"},
                 {InputLabelFamily::pico, 7, "DInR"},
                 {InputLabelFamily::pico, 8, "O1I1"},
                 {InputLabelFamily::orvaTwoA, 24, "O2I1"},
                 {InputLabelFamily::other, 0, "????"},
                 {InputLabelFamily::orvaTwoC, 0xFFFFFFFF, "O268435456I8"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetRecordSourceLabel(c.family, c.input), c.label) << c.input;
}

TEST(RateTables, LookupsStayInsideTheTables)
{
    // Rates must match exactly, so 44101 finds nothing. Index 11 is the last rate; the positions
    // just outside either end return no value instead of reading past the table.
    EXPECT_EQ(sampleRateIndex(44100), 5);
    EXPECT_EQ(sampleRateIndex(44101), std::nullopt);
    EXPECT_EQ(bufferSizeIndex(1024), 5);
    EXPECT_EQ(sampleRateAt(11), 200000u);
    EXPECT_EQ(sampleRateAt(12), std::nullopt);
    EXPECT_EQ(sampleRateAt(-1), std::nullopt);
}

} // namespace
} // namespace orva::legacy::values
