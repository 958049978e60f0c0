/*
 * Checks how displayFor turns the raw words of one mixer control into the texts, colours, lamps,
 * fader positions and list selections of its widgets. A test builds a DisplayInput with input(),
 * sets companion fields such as line, minimum or trueLockEnabled where they matter, and looks the
 * resulting widgets up by sub-index. Type, id and line together shape the result: the level fader
 * type with id 6 gives a fader, a mix bar or a monitor box. The tests share no state, so their
 * order is free.
 */
#include "orva/legacy/values/ControlDisplay.h"

#include "orva/card/MixerViewRequests.h"
#include "orva/platform/MultimediaMixer.h"

#include <gtest/gtest.h>

namespace orva::legacy::values
{
namespace
{

DisplayInput input(uint32_t type, uint16_t id, std::vector<uint32_t> words, int channels = 1)
{
    DisplayInput in;
    in.controlType = type;
    in.controlId = id;
    in.words = std::move(words);
    in.channels = channels;
    return in;
}

// Points into `update`, or is null when no widget has that sub-index. The pointer must not outlive
// the update: a temporary passed in lasts only to the end of the full expression.
const WidgetUpdate* widget(const DisplayUpdate& update, int sub)
{
    for (const WidgetUpdate& w : update.widgets)
        if (w.subIndex == sub)
            return &w;
    return nullptr;
}

std::string textOf(const DisplayUpdate& update, int sub = 0)
{
    // A missing widget and an unset text both give the placeholder, so expecting an empty text
    // proves that the widget was written and blanked.
    const WidgetUpdate* w = widget(update, sub);
    return w != nullptr && w->text ? *w->text : std::string("<none>");
}

TEST(ControlDisplay, ValueFieldTexts)
{
    // Scales differ by control: 44 takes 0x10000 as 1.000, while 133 takes 64 as one, so 0x50 (80)
    // gives 1.250. Rates round to one decimal, and 41 and 200 pad their hex to eight digits.
    struct Case
    {
        uint16_t id;
        uint32_t word;
        const char* text;
    } cases[] = {
        {12, 3, "3"},
        {17, 44117, "44.1 kHz"},
        {17, 12'288'017, "12.3 MHz"},
        {30, 0, "Not Present"},
        {41, 0xC01234, "00c01234"},
        {44, 0x10000, "1.000 : 1"},
        {44, 0xFFFFFFFF, "SRC Off"},
        {62, 0, "Unknown"},
        {110, 25000, " 25 fps "},
        {110, 50000, " Unknown "},
        {111, 0x01020304, "01:02:03:04"},
        {117, 2, "OL-AES"},
        {154, 7, "None"},
        {133, 0x50, "1.250 : 1"},
        {14, (1u << 20) | (1u << 19), "ASIO"},
        {14, 0x0218, "24 bit Stereo"},
        {13, 0, "No Data"},
        {200, 0xAB, "000000ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, c.id, {c.word}))), c.text)
            << c.id;
}

TEST(ControlDisplay, OverrunAndRateColours)
{
    const DisplayUpdate overrun = displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 12, {2}));
    EXPECT_EQ(*widget(overrun, 0)->background, Background::red);
    EXPECT_EQ(*widget(overrun, 0)->colour, TextColour::white);
    EXPECT_EQ(*widget(displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 12, {0})), 0)->background,
              Background::none);
    EXPECT_EQ(*widget(displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 60, {0})), 0)->colour,
              TextColour::grey);
    EXPECT_EQ(*widget(displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 60, {48000})), 0)->colour,
              TextColour::black);
    // The ratio of control 44 stays black even at 0.
    EXPECT_EQ(*widget(displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 44, {0})), 0)->colour,
              TextColour::black);
}

TEST(ControlDisplay, ClockLockingStatusReadsItsCompanions)
{
    // The word stays 5 throughout; only trueLockEnabled changes, and that alone moves the text
    // from Disabled to Locked and lamp 1 from off to green.
    DisplayInput in = input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 22, {0x1 | 0x4});
    in.trueLockEnabled = false;
    in.clockSourceItem = 1;
    EXPECT_EQ(textOf(displayFor(in)), "Disabled");
    EXPECT_EQ(*widget(displayFor(in), 1)->led, Led::off);
    in.trueLockEnabled = true;
    const DisplayUpdate locked = displayFor(in);
    EXPECT_EQ(textOf(locked), "Locked");
    EXPECT_EQ(*widget(locked, 1)->led, Led::green);
    EXPECT_EQ(*widget(locked, 2)->led, Led::off);
}

TEST(ControlDisplay, DigitalInputRowUnlockedWhateverElseIsSet)
{
    // Bits 0 to 20 are all set, so every other status in them competes with the unlocked one. The
    // remaining fields must come back blank, not absent, or old texts would stay on screen.
    const DisplayUpdate row = displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 59, {0x1FFFFF}));
    EXPECT_EQ(textOf(row, 4), "Unlocked");
    for (int sub : {5, 7, 9, 1, 11, 0})
        EXPECT_EQ(textOf(row, sub), "") << sub;
}

TEST(ControlDisplay, FadersFollowTheCardsWords)
{
    // Volume: the taper step and the level text, per channel.
    const DisplayUpdate volume = displayFor(input(MIXERCONTROL_CONTROLTYPE_VOLUME, 6, {65535, 0}, 2));
    // Each channel takes two widgets, the fader at 2 * channel and its text at 2 * channel + 1, so
    // the second channel is at 2 and 3.
    EXPECT_EQ(*widget(volume, 0)->position, 139);
    EXPECT_EQ(textOf(volume, 1), "0");
    EXPECT_EQ(*widget(volume, 2)->position, 0);
    EXPECT_EQ(textOf(volume, 3), "off");

    // Half of full scale is 20 * log10(0.5), about -6 dB. On this line the position and the level
    // tooltip are both on widget 1.
    DisplayInput mix = input(MIXERCONTROL_CONTROLTYPE_VOLUME, 6, {32768});
    mix.line = DisplayLine::playMixSource;
    const DisplayUpdate bar = displayFor(mix);
    EXPECT_EQ(*widget(bar, 1)->tooltip, "-6dB");
    EXPECT_EQ(*widget(bar, 1)->position, 116); // the largest step not above it (32345)

    // Words here are signed tenths of a dB carried in unsigned words: -300 is -30 dB. Position 40
    // fits 100 at 0 dB with two steps per dB.
    DisplayInput tenths = input(orva::card::levelFaderControlType, 6, {static_cast<uint32_t>(-300)});
    tenths.minimum = -960;
    const DisplayUpdate level = displayFor(tenths);
    EXPECT_EQ(*widget(level, 0)->position, 40);
    EXPECT_EQ(textOf(level, 1), "-30");
    tenths.words = {static_cast<uint32_t>(-960)};
    EXPECT_EQ(textOf(displayFor(tenths), 1), "off");

    // With a minimum of 0 the word counts half dBs downwards instead: 20 is -10 dB, and 100 - 20
    // gives position 80.
    DisplayInput half = input(orva::card::levelFaderControlType, 6, {20});
    half.minimum = 0;
    EXPECT_EQ(*widget(displayFor(half), 0)->position, 80);
    EXPECT_EQ(textOf(displayFor(half), 1), "-10");
    half.line = DisplayLine::playMixSource;
    half.words = {254};
    EXPECT_EQ(*widget(displayFor(half), 1)->tooltip, "off");
}

TEST(ControlDisplay, MonitorBoxesShowMuteAndSelection)
{
    DisplayInput box = input(orva::card::levelFaderControlType, 6, {static_cast<uint32_t>(-60), 0}, 2);
    box.line = DisplayLine::monitorSource;
    const DisplayUpdate plain = displayFor(box);
    EXPECT_EQ(textOf(plain, 0), "-6.0");
    EXPECT_EQ(textOf(plain, 1), "0.0");
    EXPECT_EQ(*widget(plain, 0)->colour, TextColour::white);
    box.selected = true;
    box.muted = true;
    const DisplayUpdate selected = displayFor(box);
    EXPECT_EQ(*widget(selected, 0)->background, Background::yellow);
    EXPECT_EQ(*widget(selected, 0)->colour, TextColour::grey);
}

TEST(ControlDisplay, ListsSelectTheirFirstItem)
{
    // Items 2 and 3 are both flagged and the lower index wins; with no flag the selection is -1.
    DisplayInput list = input(MIXERCONTROL_CONTROLTYPE_MUX, 49, {0, 0, 1, 1});
    list.items = 4;
    EXPECT_EQ(*displayFor(list).comboSelection, 2);
    list.words = {0, 0, 0, 0};
    EXPECT_EQ(*displayFor(list).comboSelection, -1);
    // Control 24 shows the same kind of item words as radio buttons, one widget per item, instead
    // of a combo selection.
    list.controlId = 24;
    list.words = {0, 1, 0, 0};
    const DisplayUpdate radios = displayFor(list);
    EXPECT_FALSE(*widget(radios, 0)->checked);
    EXPECT_TRUE(*widget(radios, 1)->checked);
    // A rate combo selects the entry equal to the word, none for a rate not listed.
    EXPECT_EQ(*displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 18, {48000})).comboSelection, 6);
    EXPECT_EQ(*displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 18, {47999})).comboSelection, -1);
}

TEST(ControlDisplay, LampsAndButtons)
{
    const DisplayUpdate direction = displayFor(input(MIXERCONTROL_CONTROLTYPE_BOOLEAN, 108, {1}));
    EXPECT_EQ(*widget(direction, 0)->led, Led::off);
    EXPECT_EQ(*widget(direction, 1)->led, Led::green);
    // 5 has bit 0 set, yet lamp 1 stays off: the word is compared as a whole, not tested bit by
    // bit.
    const DisplayUpdate neither = displayFor(input(MIXERCONTROL_CONTROLTYPE_BOOLEAN, 108, {5}));
    EXPECT_EQ(*widget(neither, 0)->led, Led::off);
    EXPECT_EQ(*widget(neither, 1)->led, Led::off);
    const DisplayUpdate mutes = displayFor(input(MIXERCONTROL_CONTROLTYPE_MUTE, 7, {1, 0}, 2));
    EXPECT_TRUE(*widget(mutes, 0)->checked);
    EXPECT_FALSE(*widget(mutes, 1)->checked);
    // Here one word serves several buttons, bit n for widget n, unlike the mutes above with a word
    // per channel.
    const DisplayUpdate out = displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 100, {0b101}));
    EXPECT_TRUE(*widget(out, 0)->checked);
    EXPECT_FALSE(*widget(out, 1)->checked);
    EXPECT_TRUE(*widget(out, 2)->checked);
}

TEST(ControlDisplay, ShortReadsShowZeroInsteadOfReadingPastTheWords)
{
    // A failed read leaves fewer words than channels: the missing ones count as 0.
    const DisplayUpdate meters = displayFor(input(MIXERCONTROL_CONTROLTYPE_PEAKMETER, 5, {7}, 2));
    EXPECT_EQ(meters.meterLevels, (std::vector<uint32_t>{7, 0}));
    EXPECT_EQ(textOf(displayFor(input(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 17, {}))), "Not Present");
}

} // namespace
} // namespace orva::legacy::values
