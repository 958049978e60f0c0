#pragma once

// The application's commands: ids, names, descriptions and default keys, and the driver control
// each control command writes. Menus, keys and toolbar buttons all reach them by id.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orva
{
class CMixerAPI;
}

namespace orva::app
{

namespace command_ids
{
inline constexpr int exit = 0x1001;
inline constexpr int restoreDefaults = 0x200000;
inline constexpr int openScene = 0x200001;
inline constexpr int saveScene = 0x200002;
inline constexpr int copy = 0x200003;
inline constexpr int paste = 0x200004;
inline constexpr int about = 0x200005;
inline constexpr int alwaysOnTop = 0x200011;
inline constexpr int zoomAuto = 0x200020;         // then 50% to 200% up to 0x200027
inline constexpr int zephraSampleRate = 0x200100; // + 0 to 5
inline constexpr int zephraSyncSource = 0x200110; // + 0 to 6
inline constexpr int zephraTrueLock = 0x200120;
inline constexpr int zephraAnalogOut = 0x200210;  // + 0 to 3
inline constexpr int zephraDigitalOut = 0x200220; // + 0 to 3
constexpr int zephraTrim(int trim, int choice)
{
    return 0x200300 + 0x10 * trim + choice;
}
inline constexpr int adatClockSource = 0x200400; // + 0 to 3
inline constexpr int trueLock = 0x201000;
inline constexpr int dualWireIn = 0x201001;
inline constexpr int dualWireOut = 0x201002;
inline constexpr int recordDither = 0x201010; // + 0 to 1
inline constexpr int clockChangeIfActive = 0x201020;
inline constexpr int hardwareBufferSize = 0x201030; // + 0 to 6
inline constexpr int asioBufferSize = 0x201040;     // + 0 to 8
inline constexpr int sampleRateLock = 0x201090;
inline constexpr int mixerLock = 0x201100;
inline constexpr int adapterSettings = 0x201200;
inline constexpr int driverOptions = 0x201400;
} // namespace command_ids

enum class DefaultKey
{
    none,
    altF4,
    ctrlR,
    ctrlO,
    ctrlS,
    ctrlC,
    ctrlV,
};

struct CommandInfo
{
    int id = 0;
    std::string name;        // UTF-8
    std::string description; // empty when the command has none
    DefaultKey key = DefaultKey::none;
};

inline constexpr const char* commandCategory = "General";

// Every command, in the order the command manager learns them.
const std::vector<CommandInfo>& commandTable();
const CommandInfo* findCommand(int id);

// A command that writes one control of the current adapter (source LINE_NO_SOURCE, channel 0):
// either a fixed value, ticked while the control holds it, or a toggle, ticked while non-zero.
struct ControlCommand
{
    uint16_t line = 0;
    uint16_t control = 0;
    bool toggle = false;
    uint32_t value = 0;
};

std::optional<ControlCommand> controlCommand(int id);

// The tick compares with the driver's value at this moment; a failed read counts as 0.
bool isTicked(CMixerAPI& api, int adapter, const ControlCommand& command);
// A toggle writes the opposite of its tick; a failed write is silent.
void perform(CMixerAPI& api, int adapter, const ControlCommand& command);

// What a menu item shows, worked out each time its menu is built: a control's tick from the card
// at that moment (on the shown adapter; none without a device channel), Always On Top's from the
// window, and Driver Options enabled only where its program is installed.
struct CommandState
{
    bool ticked = false;
    bool active = true;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};
CommandState commandState(int id, CMixerAPI* api, int adapter, bool alwaysOnTop, bool driverOptionsInstalled);

// -1 for automatic, else the zoom factor of a zoom command.
std::optional<float> zoomOfCommand(int id);
// The zoom a stored "Zoom" setting asks for: -1 or a factor from 0.5 to 2.0; anything else (a
// hand-edited or damaged file) is automatic, the default.
float zoomFromSettings(double stored);

// Asks the driver to reset every given adapter to its factory defaults.
void restoreDefaults(CMixerAPI& api, std::span<const int> adapters);

} // namespace orva::app
