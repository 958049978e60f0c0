#include "orva/platform/KeySymbols.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <array>
#include <utility>

namespace orva::platform
{
namespace
{

// Virtual-key codes and key symbols of everything that is not a letter or a digit, in the order
// of the codes. The first entry for a code is the symbol it maps to.
constexpr std::pair<uint32_t, unsigned long> keyTable[] = {
    {0x08, XK_BackSpace},
    {0x09, XK_Tab},
    {0x09, XK_ISO_Left_Tab},
    {0x0C, XK_Clear},
    {0x0C, XK_KP_Begin},
    {0x0D, XK_Return},
    {0x0D, XK_KP_Enter},
    {0x10, XK_Shift_L},
    {0x11, XK_Control_L},
    {0x12, XK_Alt_L},
    {0x13, XK_Pause},
    {0x14, XK_Caps_Lock},
    {0x1B, XK_Escape},
    {0x20, XK_space},
    {0x21, XK_Prior},
    {0x21, XK_KP_Prior},
    {0x22, XK_Next},
    {0x22, XK_KP_Next},
    {0x23, XK_End},
    {0x23, XK_KP_End},
    {0x24, XK_Home},
    {0x24, XK_KP_Home},
    {0x25, XK_Left},
    {0x25, XK_KP_Left},
    {0x26, XK_Up},
    {0x26, XK_KP_Up},
    {0x27, XK_Right},
    {0x27, XK_KP_Right},
    {0x28, XK_Down},
    {0x28, XK_KP_Down},
    {0x29, XK_Select},
    {0x2B, XK_Execute},
    {0x2C, XK_Print}, // Print Screen is the snapshot key, with or without Alt
    {0x2C, XK_Sys_Req},
    {0x2D, XK_Insert},
    {0x2D, XK_KP_Insert},
    {0x2E, XK_Delete},
    {0x2E, XK_KP_Delete},
    {0x2F, XK_Help},
    {0x5B, XK_Super_L},
    {0x5C, XK_Super_R},
    {0x5D, XK_Menu},
    {0x60, XK_KP_0},
    {0x61, XK_KP_1},
    {0x62, XK_KP_2},
    {0x63, XK_KP_3},
    {0x64, XK_KP_4},
    {0x65, XK_KP_5},
    {0x66, XK_KP_6},
    {0x67, XK_KP_7},
    {0x68, XK_KP_8},
    {0x69, XK_KP_9},
    {0x6A, XK_KP_Multiply},
    {0x6B, XK_KP_Add},
    {0x6C, XK_KP_Separator},
    {0x6D, XK_KP_Subtract},
    {0x6E, XK_KP_Decimal},
    {0x6F, XK_KP_Divide},
    {0x70, XK_F1},
    {0x71, XK_F2},
    {0x72, XK_F3},
    {0x73, XK_F4},
    {0x74, XK_F5},
    {0x75, XK_F6},
    {0x76, XK_F7},
    {0x77, XK_F8},
    {0x78, XK_F9},
    {0x79, XK_F10},
    {0x7A, XK_F11},
    {0x7B, XK_F12},
    {0x7C, XK_F13},
    {0x7D, XK_F14},
    {0x7E, XK_F15},
    {0x7F, XK_F16},
    {0x80, XK_F17},
    {0x81, XK_F18},
    {0x82, XK_F19},
    {0x83, XK_F20},
    {0x84, XK_F21},
    {0x85, XK_F22},
    {0x86, XK_F23},
    {0x87, XK_F24},
    {0x90, XK_Num_Lock},
    {0x91, XK_Scroll_Lock},
    {0xA0, XK_Shift_L},
    {0xA1, XK_Shift_R},
    {0xA2, XK_Control_L},
    {0xA3, XK_Control_R},
    {0xA4, XK_Alt_L},
    {0xA5, XK_Alt_R},
    {0xA5, XK_ISO_Level3_Shift},
    {0xA6, XF86XK_Back},
    {0xA7, XF86XK_Forward},
    {0xA8, XF86XK_Refresh},
    {0xA9, XF86XK_Stop},
    {0xAA, XF86XK_Search},
    {0xAB, XF86XK_Favorites},
    {0xAC, XF86XK_HomePage},
    {0xAD, XF86XK_AudioMute},
    {0xAE, XF86XK_AudioLowerVolume},
    {0xAF, XF86XK_AudioRaiseVolume},
    {0xB0, XF86XK_AudioNext},
    {0xB1, XF86XK_AudioPrev},
    {0xB2, XF86XK_AudioStop},
    {0xB3, XF86XK_AudioPlay},
    {0xB4, XF86XK_Mail},
    {0xB5, XF86XK_AudioMedia},
    {0xB6, XF86XK_MyComputer},
    {0xB7, XF86XK_Calculator},
    {0xBA, XK_semicolon},
    {0xBB, XK_equal},
    {0xBC, XK_comma},
    {0xBD, XK_minus},
    {0xBE, XK_period},
    {0xBF, XK_slash},
    {0xC0, XK_grave},
    {0xDB, XK_bracketleft},
    {0xDC, XK_backslash},
    {0xDD, XK_bracketright},
    {0xDE, XK_apostrophe},
    {0xE2, XK_less},
};

} // namespace

uint32_t virtualKeyFromKeySym(unsigned long keySym)
{
    // Both cases of a letter share the code of the capital: XK_c and XK_C give 0x43.
    if (keySym >= XK_a && keySym <= XK_z)
        return static_cast<uint32_t>(keySym - XK_a + 'A');
    // These symbols have the same values as their ASCII characters, which are also the codes, so
    // they pass through. Keypad digits have symbols of their own and are found in the table,
    // XK_KP_5 as 0x65.
    if ((keySym >= XK_A && keySym <= XK_Z) || (keySym >= XK_0 && keySym <= XK_9))
        return static_cast<uint32_t>(keySym);
    // Generic Shift, Control and Alt (0x10..0x12) come back from their left-hand symbols; a key
    // press reports the side.
    for (const auto& [code, symbol] : keyTable)
        if (symbol == keySym && (code < 0x10 || code > 0x12))
            return code;
    // No table entry has the code 0, so it can't be mistaken for a key.
    return 0;
}

// Gives the first table symbol for a code, so reordering entries that share one changes the
// result; 0xA5 gives XK_Alt_R, not XK_ISO_Level3_Shift.
unsigned long keySymFromVirtualKey(uint32_t virtualKey)
{
    // Letters come back as the lower-case symbol: 0x43 gives XK_c.
    if ((virtualKey >= 'A' && virtualKey <= 'Z'))
        return XK_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return virtualKey;
    // The generic codes are not skipped here as they are in the other direction: 0x10 gives
    // XK_Shift_L, which virtualKeyFromKeySym turns into 0xA0.
    for (const auto& [code, symbol] : keyTable)
        if (code == virtualKey)
            return symbol;
    return 0;
}

} // namespace orva::platform
