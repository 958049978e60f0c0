/*
 * Checks two pure functions of the settings dialogs with tables of inputs and expected results:
 * the text shown for a key code, and the channel mask after a click. The key table concentrates on
 * the ends of each named range and the codes just outside them. The click table covers the plain,
 * Shift and Ctrl cases and their combination.
 */
#include "orva/tray/ChannelSelection.h"
#include "orva/tray/KeyNameText.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace orva::tray;

TEST(KeyNameTextTest, EveryNamedCodeAndTheUnnamedOnes)
{
    // Digits end at 57 and letters start at 65, so 58 and 64 must have no name; 91, 136, 159 and
    // 184 test other edges in the same way. The last code needs more than 16 bits and must appear
    // in full as 65536.
    const std::pair<uint32_t, std::string> cases[] = {
        {48, "Key 48 '0'"},
        {57, "Key 57 '9'"},
        {65, "Key 65 'A'"},
        {90, "Key 90 'Z'"},
        {8, "Key 8 VK_BACK"},
        {9, "Key 9 VK_TAB"},
        {12, "Key 12 VK_CLEAR"},
        {19, "Key 19 VK_PAUSE"},
        {20, "Key 20 VK_CAPITAL"},
        {27, "Key 27 VK_ESCAPE"},
        {32, "Key 32 VK_SPACE"},
        {33, "Key 33 VK_PRIOR"},
        {40, "Key 40 VK_DOWN"},
        {44, "Key 44 VK_SNAPSHOT"},
        {47, "Key 47 VK_HELP"},
        {96, "Key 96 VK_NUMPAD0"},
        {105, "Key 105 VK_NUMPAD9"},
        {106, "Key 106 VK_MULTIPLY"},
        {108, "Key 108 VK_SEPARATOR"},
        {111, "Key 111 VK_DIVIDE"},
        {112, "Key 112 VK_F1"},
        {135, "Key 135 VK_F24"},
        {160, "Key 160 VK_LSHIFT"},
        {165, "Key 165 VK_RMENU"},
        {173, "Key 173 VK_VOLUME_MUTE"},
        {179, "Key 179 VK_MEDIA_PLAY_PAUSE"},
        {183, "Key 183 VK_LAUNCH_APP2"},
        // No name: a trailing blank.
        {0, "Key 0 "},
        {16, "Key 16 "},
        {58, "Key 58 "},
        {64, "Key 64 "},
        {91, "Key 91 "},
        {136, "Key 136 "},
        {159, "Key 159 "},
        {184, "Key 184 "},
        {255, "Key 255 "},
        {0x10000, "Key 65536 "},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(keyNameText(code), text) << code;
}

TEST(ChannelSelectionTest, ShiftTakesThePairAndCtrlTakesAllSixteen)
{
    // Channels are counted from 0 here, so channel 2 is bit 2 and appears to the user as channel
    // 3.
    struct Case
    {
        uint32_t before;
        int channel;
        bool shift;
        bool ctrl;
        uint32_t after;
    };
    // The clicked bit flips first, and the others take its new state. From 0x0004, a Shift click
    // on channel 3 sets bit 3 and bit 2 follows, giving 0x000C. From 0x0020, a click on channel 5
    // clears bit 5, so with Ctrl all sixteen channels are cleared.
    const Case cases[] = {
        {0x0000, 0, false, false, 0x0001}, // plain click sets
        {0x0001, 0, false, false, 0x0000}, // and clears
        {0x0000, 2, true, false, 0x000C},  // channel 3 takes channel 4 along
        {0x0000, 3, true, false, 0x000C},  // channel 4 takes channel 3 along
        {0x000C, 3, true, false, 0x0000},  // both cleared together
        {0x0004, 3, true, false, 0x000C},  // the partner follows the clicked one's new state
        {0x0008, 3, true, false, 0x0000},         {0x0000, 15, true, false, 0xC000}, // pair 15-16
        {0x0101, 4, false, true, 0xFFFF},                                            // Ctrl sets all
        {0xFFFF, 9, false, true, 0x0000},                                            // and clears all
        {0x0020, 5, true, true, 0x0000},          // Ctrl after Shift: all follow
        {0xABCD0000, 0, false, true, 0xABCDFFFF}, // the unused high bits stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(clickChannel(c.before, c.channel, c.shift, c.ctrl), c.after)
            << std::hex << c.before << " channel " << std::dec << c.channel;
}

} // namespace
