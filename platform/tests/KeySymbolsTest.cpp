/*
 * Checks the translation between X11 key symbols and Windows virtual key codes in both directions.
 * The first table holds pairs that must survive the way there and back. The second test covers
 * symbols that share a code with another and so are checked one way only, and the third the
 * symbols and codes that have no partner, for which the answer is 0.
 */
#include "orva/platform/KeySymbols.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <utility>

namespace
{

using namespace orva::platform;

TEST(KeySymbolsTest, KeysMapToTheCodesAStoredSettingHoldsAndBack)
{
    struct Case
    {
        unsigned long symbol;
        uint32_t code;
    };
    // Letters pair with the lower-case symbol, although the code is that of the capital. Function
    // keys run on without a gap: F1 is 0x70, so F12 is 0x70 + 11 = 0x7B and F24 is 0x70 + 23 =
    // 0x87.
    const Case cases[] = {
        {XK_a, 'A'},
        {XK_z, 'Z'},
        {XK_0, '0'},
        {XK_9, '9'},
        {XK_F1, 0x70},
        {XK_F12, 0x7B},
        {XK_F24, 0x87},
        {XK_KP_0, 0x60},
        {XK_KP_9, 0x69},
        {XK_KP_Add, 0x6B},
        {XK_KP_Divide, 0x6F},
        {XK_Up, 0x26},
        {XK_Prior, 0x21},
        {XK_Escape, 0x1B},
        {XK_space, 0x20},
        {XK_BackSpace, 0x08},
        {XK_Pause, 0x13},
        {XK_Print, 0x2C},
        {XK_Menu, 0x5D},
        {XK_KP_Decimal, 0x6E},
        {XK_Shift_R, 0xA1},
        {XK_Control_L, 0xA2},
        {XK_Super_L, 0x5B},
        {XF86XK_AudioMute, 0xAD},
        {XF86XK_AudioLowerVolume, 0xAE},
        {XF86XK_AudioRaiseVolume, 0xAF},
        {XF86XK_AudioPlay, 0xB3},
        {XK_minus, 0xBD},
        {XK_comma, 0xBC},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(virtualKeyFromKeySym(c.symbol), c.code) << std::hex << c.symbol;
        EXPECT_EQ(keySymFromVirtualKey(c.code), c.symbol) << std::hex << c.code;
    }
}

TEST(KeySymbolsTest, OtherSpellingsOfAKeyGiveItsCode)
{
    // The capital gives the same code as XK_a, and the way back gives XK_a, so this pair could not
    // stand in the table above.
    EXPECT_EQ(virtualKeyFromKeySym(XK_A), uint32_t('A'));
    EXPECT_EQ(virtualKeyFromKeySym(XK_KP_Up), 0x26u);
    EXPECT_EQ(virtualKeyFromKeySym(XK_KP_Enter), 0x0Du);
    EXPECT_EQ(virtualKeyFromKeySym(XK_ISO_Left_Tab), 0x09u);
    EXPECT_EQ(virtualKeyFromKeySym(XK_Sys_Req), 0x2Cu);
    // The keypad with Num Lock off gives the keys its labels name.
    const std::pair<unsigned long, uint32_t> keypad[] = {
        {XK_KP_Insert, 0x2D}, {XK_KP_End, 0x23},   {XK_KP_Down, 0x28},  {XK_KP_Next, 0x22},
        {XK_KP_Left, 0x25},   {XK_KP_Begin, 0x0C}, {XK_KP_Right, 0x27}, {XK_KP_Home, 0x24},
        {XK_KP_Prior, 0x21},  {XK_KP_Delete, 0x2E}};
    for (const auto& [symbol, code] : keypad)
        EXPECT_EQ(virtualKeyFromKeySym(symbol), code) << std::hex << symbol;
}

TEST(KeySymbolsTest, UnknownKeysAreNoKey)
{
    EXPECT_EQ(virtualKeyFromKeySym(XK_dead_acute), 0u);
    EXPECT_EQ(virtualKeyFromKeySym(0), 0u);
    // Several codes lie just outside a range: 0x3A follows '9', 0x40 precedes 'A' and 0x88 follows
    // F24. 0x10000 shows that a code is not cut down to its low bits before the lookup.
    for (const uint32_t code : {0u, 0x07u, 0x3Au, 0x40u, 0x88u, 0xFFu, 0x10000u})
        EXPECT_EQ(keySymFromVirtualKey(code), 0ul) << code;
}

} // namespace
