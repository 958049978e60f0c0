/*
 * Turns a virtual-key code into display text such as "Key 65 'A'". Digits and letters come from
 * the code itself, a few scattered keys from a switch, and the rest from three tables that each
 * cover an unbroken run of codes. A table is indexed by the code minus its first code, so the
 * order of its entries is what ties names to keys. A code without a name still shows its number.
 */
#include "orva/tray/KeyNameText.h"

#include <array>
#include <string_view>

namespace orva::tray
{
namespace
{

// Codes 32 to 47 in order. Inserting or removing an entry would shift the names of all keys after
// it.
constexpr std::array<std::string_view, 16> navigationNames = {
    "VK_SPACE", "VK_PRIOR",  "VK_NEXT",  "VK_END",     "VK_HOME",     "VK_LEFT",   "VK_UP",     "VK_RIGHT",
    "VK_DOWN",  "VK_SELECT", "VK_PRINT", "VK_EXECUTE", "VK_SNAPSHOT", "VK_INSERT", "VK_DELETE", "VK_HELP"};

// Codes 96 to 135. VK_DIVIDE is 111 and VK_F1 is 112, so keypad and function keys form one run and
// can share a table.
constexpr std::array<std::string_view, 40> keypadAndFunctionNames = {
    "VK_NUMPAD0", "VK_NUMPAD1", "VK_NUMPAD2", "VK_NUMPAD3",  "VK_NUMPAD4", "VK_NUMPAD5",   "VK_NUMPAD6",
    "VK_NUMPAD7", "VK_NUMPAD8", "VK_NUMPAD9", "VK_MULTIPLY", "VK_ADD",     "VK_SEPARATOR", "VK_SUBTRACT",
    "VK_DECIMAL", "VK_DIVIDE",  "VK_F1",      "VK_F2",       "VK_F3",      "VK_F4",        "VK_F5",
    "VK_F6",      "VK_F7",      "VK_F8",      "VK_F9",       "VK_F10",     "VK_F11",       "VK_F12",
    "VK_F13",     "VK_F14",     "VK_F15",     "VK_F16",      "VK_F17",     "VK_F18",       "VK_F19",
    "VK_F20",     "VK_F21",     "VK_F22",     "VK_F23",      "VK_F24"};

// Codes 160 to 183, again without gaps: VK_VOLUME_MUTE at index 13 is code 173.
constexpr std::array<std::string_view, 24> sideAndMediaNames = {"VK_LSHIFT",
                                                                "VK_RSHIFT",
                                                                "VK_LCONTROL",
                                                                "VK_RCONTROL",
                                                                "VK_LMENU",
                                                                "VK_RMENU",
                                                                "VK_BROWSER_BACK",
                                                                "VK_BROWSER_FORWARD",
                                                                "VK_BROWSER_REFRESH",
                                                                "VK_BROWSER_STOP",
                                                                "VK_BROWSER_SEARCH",
                                                                "VK_BROWSER_FAVORITES",
                                                                "VK_BROWSER_HOME",
                                                                "VK_VOLUME_MUTE",
                                                                "VK_VOLUME_DOWN",
                                                                "VK_VOLUME_UP",
                                                                "VK_MEDIA_NEXT_TRACK",
                                                                "VK_MEDIA_PREV_TRACK",
                                                                "VK_MEDIA_STOP",
                                                                "VK_MEDIA_PLAY_PAUSE",
                                                                "VK_LAUNCH_MAIL",
                                                                "VK_LAUNCH_MEDIA_SELECT",
                                                                "VK_LAUNCH_APP1",
                                                                "VK_LAUNCH_APP2"};

// The array's size sets the end of the range. With first 32, code 37 gives index 5, "VK_LEFT".
// Testing the lower bound before subtracting keeps the unsigned index from wrapping; a code
// outside the range gives an empty view.
template <size_t N>
std::string_view fromRange(const std::array<std::string_view, N>& names, uint32_t first, uint32_t code)
{
    return code >= first && code < first + N ? names[code - first] : std::string_view();
}

std::string keyName(uint32_t code)
{
    // For 0 to 9 and A to Z the virtual-key codes equal the ASCII codes, so the cast yields the
    // character: 0x41 becomes 'A' in quotes.
    if ((code >= 0x30 && code <= 0x39) || (code >= 0x41 && code <= 0x5A))
        return std::string("'") + static_cast<char>(code) + "'";
    // These codes lie below the first table and too far apart for a table of their own.
    switch (code)
    {
    case 8:
        return "VK_BACK";
    case 9:
        return "VK_TAB";
    case 12:
        return "VK_CLEAR";
    case 19:
        return "VK_PAUSE";
    case 20:
        return "VK_CAPITAL";
    case 27:
        return "VK_ESCAPE";
    default:
        break;
    }
    // The three ranges don't overlap, so at most one lookup finds a name and their order doesn't
    // matter.
    for (const std::string_view name :
         {fromRange(navigationNames, 32, code), fromRange(keypadAndFunctionNames, 96, code),
          fromRange(sideAndMediaNames, 160, code)})
        if (!name.empty())
            return std::string(name);
    // Codes between the ranges, and 0 for a function with no key, end up here.
    return {};
}

} // namespace

// A nameless code leaves a trailing space: key code 0 reads "Key 0 ".
std::string keyNameText(uint32_t keyCode)
{
    return "Key " + std::to_string(keyCode) + " " + keyName(keyCode);
}

} // namespace orva::tray
