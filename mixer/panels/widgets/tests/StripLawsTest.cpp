/*
 * Checks the strip laws against worked values: the send law from fader and pan to two levels, its
 * reverse, and a round trip through both. The remaining tests cover the texts, the link masks, the
 * fader's ticks and the panner's angle. Send levels are in tenths of a dB, with -960 as silence
 * and 120 as the top.
 */
#include "orva/panels/widgets/StripLaws.h"

#include "orva/panels/widgets/FaderScale.h"
#include "orva/panels/widgets/LinkMask.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace orva
{
namespace
{

TEST(StripLaws, FormatLevel)
{
    // -699 and -700 stand on either side of the limit where the text turns to "off"; -5 and 5
    // check that the sign survives when the whole part is zero.
    const std::pair<int, const char*> cases[] = {
        {120, "12.0"}, {0, "0.0"},     {-5, "-0.5"},    {-695, "-69.5"}, {-700, "off"},
        {-960, "off"}, {-2000, "off"}, {-699, "-69.9"}, {5, "0.5"},      {-100, "-10.0"}};
    for (const auto& [tenths, text] : cases)
        EXPECT_EQ(formatLevel(tenths), text) << tenths;
}

// At 0 dB and pan 1 the level is 192 steps above silence; 192 * 127 / 128 is cut to 190 steps, so
// the left side reads -10. A fader at -60 is already silent, so no pan can change its sends.
TEST(StripLaws, SendLawWorkedValues)
{
    struct Case
    {
        double fader;
        int pan;
        int left, right;
    };
    const Case cases[] = {
        {-10.0, 64, -530, -100}, {-10.0, -64, -100, -530}, {0.0, 1, -10, 0},        {12.0, -128, 120, -960},
        {-59.5, 0, -595, -595},  {-60.0, 0, -960, -960},   {-60.0, 77, -960, -960}, {-60.0, -128, -960, -960},
        {12.0, 128, -960, 120},  {0.0, 0, 0, 0},           {-0.5, -1, -5, -15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fader << " dB, pan " << c.pan);
        const SendLevels s = sendsFromFader(c.fader, c.pan);
        EXPECT_EQ(s.left, c.left);
        EXPECT_EQ(s.right, c.right);
    }
    EXPECT_TRUE(sendsFromFader(-60.0, 0).faderAtBottom);
    EXPECT_FALSE(sendsFromFader(-59.5, 0).faderAtBottom);
    EXPECT_EQ(sendsFromFader(-59.5, 0).volume, -595);
}

// Sends of -10 and 0 are 190 and 192 steps, and 2 * 128 / 192 is cut to pan 1. The tooltip of a
// left pan keeps the minus sign, and silence has no tooltip.
TEST(StripLaws, ReverseLawWorkedValues)
{
    struct Case
    {
        int left, right;
        SendDisplay::Kind kind;
        int pan;
        const char* tooltip;
        double fader;
        int level;
    };
    using enum SendDisplay::Kind;
    const Case cases[] = {
        {-530, -100, Panned, 64, "64R", -10.0, -100}, {-100, -530, Panned, -64, "-64L", -10.0, -100},
        {-960, 0, Panned, 128, "128R", 0.0, 0},       {-10, 0, Panned, 1, "1R", 0.0, 0},
        {0, -960, Panned, -128, "-128L", 0.0, 0},     {-250, -250, Centre, 0, "Center", -25.0, -250},
        {-960, -960, Off, 0, "", -96.0, -960},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.right);
        const SendDisplay d = displayForSends(c.left, c.right);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.pan, c.pan);
        EXPECT_EQ(d.panTooltip, c.tooltip);
        EXPECT_DOUBLE_EQ(d.faderDb, c.fader);
        EXPECT_EQ(d.levelTenths, c.level);
    }
}

TEST(StripLaws, SendsBelowSilenceReadAsSilence)
{
    // Each of these divides by zero in the unclamped law.
    EXPECT_EQ(displayForSends(-965, -960).kind, SendDisplay::Kind::Off);
    EXPECT_EQ(displayForSends(-960, -962).kind, SendDisplay::Kind::Off);
    EXPECT_EQ(displayForSends(-32768, -32768).kind, SendDisplay::Kind::Off);
    // -2000 is raised to -960, which is 0 steps, so the pan is 172 * 128 / 172 = 128, its full
    // value.
    const SendDisplay d = displayForSends(-2000, -100);
    EXPECT_EQ(d.kind, SendDisplay::Kind::Panned);
    EXPECT_EQ(d.pan, 128);
    EXPECT_EQ(d.panTooltip, "128R");
    EXPECT_DOUBLE_EQ(d.faderDb, -10.0);
}

// The fader comes back exactly because the louder side carries its level unchanged. The pan passes
// through two integer divisions: at 12 dB and pan 8, 216 * 120 / 128 is cut to 202 steps, and 14 *
// 128 / 216 is cut back to 8. Levels near the bottom would be coarser, since -59.5 dB has only 73
// steps for 128 pan positions.
TEST(StripLaws, SendLawRoundTripsEveryPanAtAFewLevels)
{
    for (const double fader : {12.0, 0.0, -10.0, -30.5})
        for (int pan = -128; pan <= 128; pan += 8)
        {
            SCOPED_TRACE(testing::Message() << fader << " dB, pan " << pan);
            const SendLevels s = sendsFromFader(fader, pan);
            const SendDisplay d = displayForSends(s.left, s.right);
            EXPECT_DOUBLE_EQ(d.faderDb, fader);
            EXPECT_NEAR(d.pan, pan, 2);
        }
}

// The low byte is the bit depth and the next byte the channel count, so 0x0A18 is 24 bit with 10
// channels. "ASIO" needs bits 19 and 20 together, while the lamp is lit by bit 19 alone.
TEST(StripLaws, StreamFormatTexts)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {(1u << 20) | (1u << 19) | 0x0218, "ASIO"},
        {(1u << 20) | 0x0218, "24 bit Stereo"},
        {(1u << 17), "Dolby Digital"},
        {(1u << 16), "WMA"},
        {0x0210, "16 bit Stereo"},
        {0x0110, "16 bit Mono"},
        {0x0420, "32 bit Quad"},
        {0x0618, "24 bit 5.1"},
        {0x0818, "24 bit 7.1"},
        {0x0A18, "24 bit 10 Ch"},
        {0x0C18, "24 bit 12 Ch"},
        {0x0E18, "24 bit 14 Ch"},
        {0x1018, "24 bit 16 Ch"},
        {0x0318, "24 bit Unknown"},
        {(1u << 19) | 0x0210, "16 bit Stereo"},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(streamFormatText(format), text) << std::hex << format;
    EXPECT_TRUE(streamFormatLit((1u << 20) | (1u << 19)));
    EXPECT_TRUE(streamFormatLit(1u << 19));
    EXPECT_FALSE(streamFormatLit(1u << 20));
    EXPECT_EQ(dropoutText(3), "Dropout 3");
    EXPECT_EQ(dropoutText(4294967295u), "Dropout 4294967295");
}

// A mask of -1 has every bit set, yet state 4 stays off because only four pairs were asked for.
// The second mask also clears pairs 1 and 3, so applying a mask replaces the old states instead of
// adding to them.
TEST(StripLaws, LinkMaskCoversOnlyTheSectionsPairs)
{
    LinkStates states{};
    applyLinkMask(states, 4, -1);
    EXPECT_EQ(linkMaskOf(states, 4), 0xF);
    EXPECT_FALSE(states[4]);
    applyLinkMask(states, 4, 0b0101);
    EXPECT_EQ(linkMaskOf(states, 4), 0b0101);
    states.fill(true);
    EXPECT_EQ(linkMaskOf(states, 16), 0xFFFF);
    applyLinkMask(states, 16, 0);
    EXPECT_EQ(linkMaskOf(states, 16), 0);
}

TEST(FaderScale, TicksOfAnInputFader)
{
    // Input fader: -60 to +12 dB over 177 - 45 pixels of travel.
    const FaderTrack track{-60.0, 12.0, 0.0, 132.0};
    // 72 dB in steps of 3 gives 25 ticks, the loudest first, so tick k stands at 12 - 3k dB.
    const auto ticks = faderTicks(track, 20);
    ASSERT_EQ(ticks.size(), 25u);
    std::vector<int> longTicks;
    for (size_t k = 0; k < ticks.size(); ++k)
        if (ticks[k].isLong)
            longTicks.push_back(12 - 3 * int(k));
    EXPECT_EQ(longTicks, (std::vector<int>{12, 0, -12, -24, -36, -48, -60}));
    EXPECT_EQ(ticks.front().y, 20);
    EXPECT_EQ(ticks.back().y, 152);
    EXPECT_DOUBLE_EQ(track.positionOf(0.0), 132.0 * 12.0 / 72.0);
    // An empty range has no proportion to work out; the position is then the middle of the track,
    // 5 + 100 / 2.
    EXPECT_DOUBLE_EQ((FaderTrack{1.0, 1.0, 5.0, 100.0}.positionOf(1.0)), 55.0);
}

// Full pan turns the knob 144 degrees, so half of it gives 72. The function returns radians.
TEST(FaderScale, PannerAngle)
{
    EXPECT_NEAR(pannerAngle(64, 128) * 180.0 / std::numbers::pi, 72.0, 1e-4);
    EXPECT_NEAR(pannerAngle(-128, 128) * 180.0 / std::numbers::pi, -144.0, 1e-4);
    EXPECT_EQ(pannerAngle(0, 128), 0.0);
}

} // namespace
} // namespace orva
