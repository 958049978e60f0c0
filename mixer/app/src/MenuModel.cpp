/*
 * Describes the mixer's two menus as plain MenuItem data, without drawing anything. A command
 * entry holds only its id; its text and state belong to the command code that uses the same ids.
 * The settings menu is built for one adapter, and queries about that adapter decide which sections
 * appear.
 */
#include "orva/app/MenuModel.h"

#include "orva/app/MixerCommands.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"

#include <cstdio>

namespace orva::app
{
namespace
{

namespace ids = command_ids;

MenuItem item(int id)
{
    return {MenuItem::Kind::command, id, {}, {}};
}

MenuItem separator()
{
    return {MenuItem::Kind::separator, 0, {}, {}};
}

// The entries take consecutive ids from firstId: zoomAuto with a count of 8 covers zoomAuto to
// zoomAuto + 7. The count has to match the ids registered in the command table.
MenuItem subMenu(std::string name, int firstId, int count)
{
    MenuItem menu{MenuItem::Kind::subMenu, 0, std::move(name), {}};
    for (int i = 0; i < count; ++i)
        menu.items.push_back(item(firstId + i));
    return menu;
}

void addZephraSection(std::vector<MenuItem>& menu, CMixerAPI& api, int adapter)
{
    menu.push_back(separator());
    menu.push_back({MenuItem::Kind::header, 0, {}, {}});
    menu.push_back(subMenu("Zephra Sample Rate", ids::zephraSampleRate, 6));
    menu.push_back(subMenu("Zephra Sync Source", ids::zephraSyncSource, 7));
    menu.push_back(item(ids::zephraTrueLock));
    menu.push_back(subMenu("To Analog Out", ids::zephraAnalogOut, 4));
    menu.push_back(subMenu("To Digital Out", ids::zephraDigitalOut, 4));
    // Both variants end here, without the trim menus.
    if (IsZephraVariantA(api, adapter) || IsZephraVariantB(api, adapter))
        return;
    const bool zephra8 = IsZephra8(api, adapter);
    for (int n = 0; n < 8; ++n)
    {
        // The first four numbers are inputs and the last four outputs, each covering four
        // channels. For n = 6 the range is 2, which gives "Analog Out 9-12 Trim".
        const int range = n % 4;
        // Leaves n = 0, 1, 4 and 5, that is channels 1-8 in each direction. The number n itself is
        // not renumbered, because it also selects the trim command.
        if (zephra8 && range >= 2)
            continue;
        char name[64];
        std::snprintf(name, sizeof(name), "Analog %s %d-%d Trim", n < 4 ? "In" : "Out", 4 * range + 1,
                      4 * range + 4);
        MenuItem trim{MenuItem::Kind::subMenu, 0, name, {}};
        trim.items = {item(ids::zephraTrim(n, 0)), item(ids::zephraTrim(n, 1))};
        menu.push_back(std::move(trim));
    }
}

} // namespace

std::vector<MenuItem> mixerMenu()
{
    return {item(ids::restoreDefaults), separator(), item(ids::openScene), item(ids::saveScene), separator(),
            item(ids::about),           separator(), item(ids::exit)};
}

std::vector<MenuItem> settingsMenu(CMixerAPI& api, int adapter)
{
    std::vector<MenuItem> menu{item(ids::alwaysOnTop), subMenu("Zoom", ids::zoomAuto, 8)};
    const uint16_t deviceId = api.GetDeviceID(adapter);
    // A low byte of 0x14 in the device id leaves the section out even when HasZephra is true.
    if (HasZephra(api, adapter) && (deviceId & 0xFF) != 0x14)
        addZephraSection(menu, api, adapter);
    if (HasOLinkAdat(api, adapter))
    {
        menu.push_back(separator());
        menu.push_back(subMenu("ADAT Clock Source", ids::adatClockSource, 4));
    }
    menu.push_back(separator());
    menu.push_back(subMenu("ASIO Buffer Size", ids::asioBufferSize, 9));

    MenuItem advanced{
        MenuItem::Kind::subMenu, 0, "Advanced", {item(ids::adapterSettings), item(ids::driverOptions)}};
    // The dual wire entries go in at this point so that they stand between the driver options and
    // the dither menu.
    if (card::IsTesselEFamily(deviceId))
    {
        advanced.items.push_back(item(ids::dualWireIn));
        advanced.items.push_back(item(ids::dualWireOut));
    }
    advanced.items.push_back(subMenu("Record Dither Type", ids::recordDither, 2));
    advanced.items.push_back(item(ids::clockChangeIfActive));
    if (SupportsHardwareBufferSize(api, adapter))
        advanced.items.push_back(subMenu("Hardware Buffer Size", ids::hardwareBufferSize, 7));
    advanced.items.push_back(item(ids::mixerLock));
    menu.push_back(std::move(advanced));
    return menu;
}

} // namespace orva::app
