/*
 * Sorts device ids into families, gives each family its clock source names and turns a command id
 * into the control address and value to write. It keeps no state besides the constant name lists.
 * The panel model uses the family to choose its rows and commandWrite() to serve clicks.
 */
#include "orva/panels/adapter/AdapterCommands.h"

#include "orva/driver/AdapterCatalogue.h"

namespace orva
{

// The exact ids are tested before the low byte, so a listed id whose low byte also equals otTB
// keeps its own family.
AdapterFamily adapterFamily(uint16_t deviceId)
{
    if (deviceId == card::device_ids::selaA || deviceId == card::device_ids::selaB)
        return AdapterFamily::Sela;
    if (deviceId == card::device_ids::zephraN)
        return AdapterFamily::ZephraN;
    if ((deviceId & 0xFF) == card::device_ids::otTB)
        return AdapterFamily::OTTB;
    return AdapterFamily::TesselE;
}

const std::vector<std::string>& clockSourceNames(uint16_t deviceId)
{
    static const std::vector<std::string> tessel = {
        "Internal",     "External",     "Header",       "OLink",        "Digital In 1",
        "Digital In 2", "Digital In 3", "Digital In 4", "Digital In 5", "Digital In 6",
        "Digital In 7", "Digital In 8", "AES50"};
    static const std::vector<std::string> sela = {"Internal", "External", "Header", "Digital In 1",
                                                  "Digital In 2"};
    static const std::vector<std::string> ottb = {"Internal",   "External", "External/2",
                                                  "External/4", "AES A",    "AES B"};
    switch (adapterFamily(deviceId))
    {
    case AdapterFamily::Sela:
        return sela;
    case AdapterFamily::OTTB:
    // Shares the OT-TB list, so a current source beyond the two that have buttons still finds its
    // name.
    case AdapterFamily::ZephraN:
        return ottb;
    case AdapterFamily::TesselE:
        break;
    }
    return tessel;
}

// Each range ends where the next base begins, so the order of the ids matters. A source is written
// as its family's base plus its place in the list: 4103 gives 256 + 4 = 260.
std::optional<CommandWrite> commandWrite(int cmdid, bool newState)
{
    namespace c = adapter_commands;
    const uint32_t state = newState ? 1 : 0;
    const auto adapterWrite = [](uint16_t control, uint32_t value) {
        return CommandWrite{card::adapterControl(control), value};
    };
    if (cmdid == c::rateLock)
        return adapterWrite(card::CONTROL_CLOCKRATE_LOCK, state);
    if (cmdid == c::trueLock)
        return adapterWrite(card::CONTROL_TRUELOCK_ENABLE, state);
    if (cmdid >= c::tesselSource && cmdid < c::ottbSource)
        return adapterWrite(card::CONTROL_CLOCKSOURCE_PREFERRED, 256 + uint32_t(cmdid - c::tesselSource));
    if (cmdid >= c::ottbSource && cmdid < c::zephraNSource)
        return adapterWrite(card::CONTROL_CLOCKSOURCE_PREFERRED, 512 + uint32_t(cmdid - c::ottbSource));
    if (cmdid >= c::zephraNSource && cmdid < c::selaSource)
        return adapterWrite(card::CONTROL_CLOCKSOURCE_PREFERRED, 512 + uint32_t(cmdid - c::zephraNSource));
    if (cmdid >= c::selaSource && cmdid < c::srcMode)
        return adapterWrite(card::CONTROL_CLOCKSOURCE_PREFERRED, 768 + uint32_t(cmdid - c::selaSource));
    // Ids 4125 to 4132 give indexes 0 to 7, which just fills srcModeControls. A wider id range
    // needs a longer table, and the same holds for both trim ranges.
    if (cmdid >= c::srcMode && cmdid < c::zephraTrim)
        return adapterWrite(srcModeControls[size_t(cmdid - c::srcMode)], state);
    if (cmdid >= c::zephraTrim && cmdid < c::identify)
        return CommandWrite{
            card::lineControl(card::LINE_ZEPHRA, zephraTrimControls[size_t(cmdid - c::zephraTrim)]), state};
    // Identify ignores newState and writes 1; there is no command that writes 0.
    if (cmdid == c::identify)
        return CommandWrite{card::lineControl(card::LINE_ZEPHRA, card::CONTROL_IDENTIFY), 1};
    if (cmdid >= c::selaTrim && cmdid <= c::last)
        return adapterWrite(selaTrimControls[size_t(cmdid - c::selaTrim)], state);
    return std::nullopt;
}

} // namespace orva
