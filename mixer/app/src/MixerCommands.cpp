/*
 * Holds the table of the mixer's commands and links many of them to a control on the adapter. The
 * table is built once, on first use, and is then only read. A command id is looked up to get its
 * ControlCommand, which isTicked compares with the device and perform writes to it. No ticks are
 * cached here, so menu state follows the device even when something else changes it.
 */
#include "orva/app/MixerCommands.h"

#include "orva/app/RateItems.h"
#include "orva/driver/CMixerAPI.h"

#include <map>

namespace orva::app
{

using namespace orva::card;
namespace
{

namespace ids = command_ids;

// Each command has a row in table; those that act on a device control also have an entry in
// controls under the same id. Ids must be unique: a repeated one would replace the control entry,
// yet findCommand would still return the first row.
struct CommandSet
{
    std::vector<CommandInfo> table;
    std::map<int, ControlCommand> controls;

    void add(int id, std::string name, std::string description = {}, DefaultKey key = DefaultKey::none)
    {
        table.push_back({id, std::move(name), std::move(description), key});
    }

    // For one choice out of several: the commands of a group share a line and control and differ
    // in value.
    void addValue(int id, std::string name, std::string description, uint16_t line, uint16_t control,
                  uint32_t value)
    {
        add(id, std::move(name), std::move(description));
        controls[id] = {line, control, false, value};
    }

    // The stored value of 0 is not used, since perform works out the new value from the device's
    // present one.
    void addToggle(int id, std::string name, std::string description, uint16_t line, uint16_t control)
    {
        add(id, std::move(name), std::move(description));
        controls[id] = {line, control, true, 0};
    }
};

// Indexed by the distance from zoomAuto, so the order must match the zoom rows in buildCommands.
// Entry 0 is the automatic marker, not a scale.
constexpr float zoomFactors[] = {-1.0f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f};

CommandSet buildCommands()
{
    CommandSet c;
    c.add(ids::exit, "Exit", {}, DefaultKey::altF4);
    c.add(ids::restoreDefaults, "Restore Defaults", "Restores all controls to factory default settings.",
          DefaultKey::ctrlR);
    c.add(ids::openScene, "Open Scene...", "Open Scene", DefaultKey::ctrlO);
    c.add(ids::saveScene, "Save Scene...", "Save Scene", DefaultKey::ctrlS);
    c.add(ids::copy, "Copy", {}, DefaultKey::ctrlC);
    c.add(ids::paste, "Paste", {}, DefaultKey::ctrlV);
    c.add(ids::about, "About...");
    c.add(ids::alwaysOnTop, "Always On Top", "Keeps the Orva Mixer on top of all other windows.");

    c.add(ids::zoomAuto, "Auto",
          "Orva Mixer will automatically set the zoom based on the system display settings.");
    c.add(ids::zoomAuto + 1, "50%", "Shrink Orva Mixer window to 50% of normal size.");
    c.add(ids::zoomAuto + 2, "75%", "Shrink Orva Mixer window to 75% of normal size.");
    c.add(ids::zoomAuto + 3, "100%", "Set Orva Mixer window to normal size.");
    c.add(ids::zoomAuto + 4, "125%", "Enlarge Orva Mixer window to 125% of normal size.");
    c.add(ids::zoomAuto + 5, "150%", "Enlarge Orva Mixer window to 150% of normal size.");
    c.add(ids::zoomAuto + 6, "175%", "Enlarge Orva Mixer window to 175% of normal size.");
    c.add(ids::zoomAuto + 7, "200%", "Enlarge Orva Mixer window to 200% of normal size.");

    // Item ids count from 1, hence the - 1: item 1 gets the id zephraSampleRate itself, item 2 the
    // one after it.
    for (const RateItem& item : rateItems)
        c.addValue(ids::zephraSampleRate + item.itemId - 1, item.text, "Sets the Zephra Sample Rate",
                   LINE_ZEPHRA, CONTROL_CLOCKRATE_SELECT, item.rate);

    // Listed in menu order, which is not the order of the device values: "External/4" is fourth
    // but sends 6, and "OSlot" is last but sends 5.
    const std::pair<const char*, uint32_t> syncSources[] = {
        {"Internal", 0}, {"External", 1}, {"External/2", 2}, {"External/4", 6},
        {"AES A", 3},    {"AES B", 4},    {"OSlot", 5}};
    for (int i = 0; i < 7; ++i)
        c.addValue(ids::zephraSyncSource + i, syncSources[i].first, "Sets the Zephra Sync Source",
                   LINE_ZEPHRA, CONTROL_CLOCKSOURCE, syncSources[i].second);

    // The escaped bytes are the trade mark sign in UTF-8.
    c.addToggle(ids::zephraTrueLock, "Zephra TrueLock\xE2\x84\xA2", "Sets the Zephra TrueLock", LINE_ZEPHRA,
                CONTROL_TRUELOCK_ENABLE);

    // Shared by the analog and digital outputs; the position in the list is the value sent, so
    // reordering it would change what the device is told.
    const char* outSources[] = {"Analog In", "AES In", "OSlot In", "Remote"};
    for (int i = 0; i < 4; ++i)
        c.addValue(ids::zephraAnalogOut + i, outSources[i], "Sets the Zephra Analog Out Source", LINE_ZEPHRA,
                   CONTROL_FP_ANALOGOUT_SOURCE, uint32_t(i));
    for (int i = 0; i < 4; ++i)
        c.addValue(ids::zephraDigitalOut + i, outSources[i], "Sets the Zephra Digital Out Source",
                   LINE_ZEPHRA, CONTROL_FP_DIGITALOUT_SOURCE, uint32_t(i));

    for (int n = 0; n < 8; ++n)
    {
        // The eight trim controls are numbered consecutively, and n has the same meaning here as
        // in the menu, with inputs first and then outputs.
        const auto control = static_cast<uint16_t>(CONTROL_TRIM_AIN_1_4 + n);
        c.addValue(ids::zephraTrim(n, 0), "+4 dBu", "Tooltip for Analog Trim", LINE_ZEPHRA, control, 0);
        c.addValue(ids::zephraTrim(n, 1), "-10 dBV", "Tooltip for Analog Trim", LINE_ZEPHRA, control, 1);
    }

    const char* adatSources[] = {"Slave", "ADAT In 1", "ADAT In 2", "Sync In"};
    for (int i = 0; i < 4; ++i)
        c.addValue(ids::adatClockSource + i, adatSources[i], {}, LINE_OLINK, CONTROL_OL2_ADAT_CLKSRC,
                   uint32_t(i));

    c.addToggle(ids::trueLock, "TrueLock\xE2\x84\xA2", {}, LINE_ADAPTER, CONTROL_TRUELOCK_ENABLE);
    c.addToggle(ids::dualWireIn, "Dual Wire In", {}, LINE_ADAPTER, CONTROL_WIDEWIREIN);
    c.addToggle(ids::dualWireOut, "Dual Wire Out", {}, LINE_ADAPTER, CONTROL_WIDEWIREOUT);
    c.addValue(ids::recordDither, "Triangular", {}, LINE_ADAPTER, CONTROL_DITHER_TYPE, 0);
    c.addValue(ids::recordDither + 1, "Rectangular", {}, LINE_ADAPTER, CONTROL_DITHER_TYPE, 1);
    c.addToggle(ids::clockChangeIfActive, "Allow Clock Change if Active", {}, LINE_ADAPTER,
                CONTROL_CLOCK_CHANGE_IF_ACTIVE);

    const std::pair<const char*, uint32_t> hardwareBuffers[] = {{"Auto", 0}, {"2", 2},   {"4", 4},  {"8", 8},
                                                                {"16", 16},  {"32", 32}, {"64", 64}};
    for (int i = 0; i < 7; ++i)
        c.addValue(ids::hardwareBufferSize + i, hardwareBuffers[i].first, {}, LINE_ADAPTER,
                   CONTROL_DRV_PCIE_HWBUFFERSIZE, hardwareBuffers[i].second);

    for (int i = 0; i < 9; ++i)
    {
        // Doubles at each step: 32 for i = 0, 256 for i = 3 and 8192 for i = 8.
        const uint32_t size = 32u << i;
        c.addValue(ids::asioBufferSize + i, std::to_string(size), {}, LINE_ADAPTER,
                   CONTROL_DRV_ASIO_BUFFERSIZE, size);
    }

    c.addToggle(ids::sampleRateLock, "Sample Rate Lock", {}, LINE_ADAPTER, CONTROL_CLOCKRATE_LOCK);
    c.addToggle(ids::mixerLock, "Mixer Lock", {}, LINE_ADAPTER, CONTROL_MIXER_LOCK);
    c.add(ids::adapterSettings, "Adapter Settings...");
    c.add(ids::driverOptions, "Driver Options...");
    return c;
}

// The static local is built on the first call and never changed, so references and pointers handed
// out by commandTable and findCommand stay valid while the program runs.
const CommandSet& commands()
{
    static const CommandSet set = buildCommands();
    return set;
}

} // namespace

const std::vector<CommandInfo>& commandTable()
{
    return commands().table;
}

const CommandInfo* findCommand(int id)
{
    for (const CommandInfo& info : commands().table)
        if (info.id == id)
            return &info;
    return nullptr;
}

// Empty for an unknown id and also for commands without a device control, such as "Exit".
std::optional<ControlCommand> controlCommand(int id)
{
    const auto it = commands().controls.find(id);
    if (it == commands().controls.end())
        return std::nullopt;
    return it->second;
}

// Reads the device on each call. A toggle is ticked for any non-zero value, a choice only on an
// exact match: with a buffer size of 256, just the "256" entry is ticked.
bool isTicked(CMixerAPI& api, int adapter, const ControlCommand& command)
{
    const uint32_t value = api.GetValue(adapter, lineControl(command.line, command.control));
    return command.toggle ? value != 0 : value == command.value;
}

// A toggle is turned over from the state the device has now: non-zero becomes 0, and 0 becomes 1.
// A choice is written even if it is already in force.
void perform(CMixerAPI& api, int adapter, const ControlCommand& command)
{
    const uint32_t value = command.toggle ? (isTicked(api, adapter, command) ? 0u : 1u) : command.value;
    api.SetControl(adapter, lineControl(command.line, command.control), value);
}

// Always-on-top and the presence of the driver options are known only to the caller, so they come
// in as arguments. With a null api no device is read and control commands keep the default tick
// state.
CommandState commandState(int id, CMixerAPI* api, int adapter, bool alwaysOnTop, bool driverOptionsInstalled)
{
    CommandState state;
    if (id == command_ids::alwaysOnTop)
        state.ticked = alwaysOnTop;
    else if (const std::optional<ControlCommand> control = controlCommand(id); control && api != nullptr)
        state.ticked = isTicked(*api, adapter, *control);
    if (id == command_ids::driverOptions)
        state.active = driverOptionsInstalled;
    return state;
}

std::optional<float> zoomOfCommand(int id)
{
    // zoomAuto + 4 gives index 4 and so 1.25. Ids below or beyond the eight zoom commands give no
    // value, which lets a caller try any id.
    const int index = id - command_ids::zoomAuto;
    if (index < 0 || index >= 8)
        return std::nullopt;
    return zoomFactors[index];
}

// Accepts -1 and the whole range 0.5 to 2.0, so 1.1 is kept although no menu entry offers it.
// Anything else, such as 3.0, becomes automatic, and so does NaN, because its comparisons are
// false.
float zoomFromSettings(double stored)
{
    constexpr double automatic = -1.0;
    if (stored == automatic || (stored >= 0.5 && stored <= 2.0))
        return static_cast<float>(stored);
    return static_cast<float>(automatic);
}

void restoreDefaults(CMixerAPI& api, std::span<const int> adapters)
{
    for (const int adapter : adapters)
        api.SetControl(adapter, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 0);
}

} // namespace orva::app
