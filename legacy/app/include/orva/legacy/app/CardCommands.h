#pragma once

// The card-setting commands of the frame's menus: which control of the adapter line (or the
// Zephra line) each command id writes, and how.

#include <cstdint>
#include <optional>

namespace orva::legacy
{

struct CardCommand
{
    enum class Kind
    {
        Toggle,     // the value with bit 0 flipped
        SelectItem, // a multiplexer item
        FlipBit,    // one bit of the value flipped
        WriteValue, // a fixed value
        Nothing,    // known, writes nothing
    };
    Kind kind = Kind::Nothing;
    uint16_t controlId = 0;
    uint32_t argument = 0; // the item, the bit or the value
    bool zephraLine = false;
};

// The command of a menu id, none for ids that are not card settings.
std::optional<CardCommand> cardCommandFor(int commandId);

// The menu id of the command that toggles an adapter-line control, none for other controls.
std::optional<int> toggleCommandFor(uint16_t controlId);

// Menu ids of the frame's own commands.
namespace command_ids
{
inline constexpr int saveSceneAs = 128;
inline constexpr int openScene = 57601;
inline constexpr int exitProgram = 57665;
inline constexpr int about = 57664;
inline constexpr int firstRecentFile = 57616;
inline constexpr int lastRecentFile = 57631;
inline constexpr int refresh = 32776;
inline constexpr int restoreDefaults = 220;
inline constexpr int alwaysOnTop = 230;
inline constexpr int driverOptions = 231;
inline constexpr int meterRange70 = 232;
inline constexpr int meterRange96 = 233;
inline constexpr int meterRange114 = 234;
inline constexpr int firstBufferSize = 370;
inline constexpr int firstWindow = 60000; // window list entries
} // namespace command_ids

// The meter range of commands 232 to 234, 0 for other ids.
int meterRangeForCommand(int commandId);

// The six buffer sizes of commands 370 to 375.
inline constexpr uint32_t glBufferSizes[6] = {32, 64, 128, 256, 512, 1024};

} // namespace orva::legacy
