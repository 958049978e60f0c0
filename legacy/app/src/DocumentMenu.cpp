/*
 * Builds a mixer document's menus out of fixed entries and of the controls a card has.
 * initialDocumentMenu gives the starting lists, and addControlMenuItems then takes one control at
 * a time, choosing by type first and by id second, and adds what belongs to it. Entries that show
 * a check mark also get a record in menu.controls, which ties the control's id to its first
 * command number and to the way its value checks the items. Entries mostly land at the end of a
 * list, so the order of calls shapes the menu.
 */
#include "orva/legacy/app/DocumentMenu.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/legacy/app/CardCommands.h"
#include "orva/legacy/lines/ControlWidgets.h"

#include <algorithm>
#include <iterator>

namespace orva::legacy
{
namespace
{

using namespace card;

// Numbers the items upwards from base: two texts with base 270 become commands 270 and 271. No
// texts give an empty popup.
std::vector<MenuEntry> itemsOf(const ControlForMenu& control, int base)
{
    std::vector<MenuEntry> items;
    for (size_t i = 0; i < control.itemTexts.size(); ++i)
        items.push_back(MenuEntry::item(base + static_cast<int>(i), control.itemTexts[i]));
    return items;
}

void addListPopup(std::vector<MenuEntry>& where, const ControlForMenu& control, const std::string& title,
                  int base, bool separatorBefore, DocumentMenu& menu)
{
    if (separatorBefore)
        where.push_back(MenuEntry::separator());
    where.push_back(MenuEntry::popup(title, itemsOf(control, base)));
    // One record serves the whole popup: base is the command of the first text, and the others
    // follow it by their index.
    menu.controls.push_back({control.controlId, base, MenuCheck::ItemPerEntry, control.zephraLine});
}

} // namespace

DocumentMenu initialDocumentMenu()
{
    DocumentMenu menu;
    menu.mixer = {
        MenuEntry::item(command_ids::openScene, "&Open Scene...", "Ctrl+O"),
        MenuEntry::item(command_ids::saveSceneAs, "Save Scene &As..."),
        MenuEntry::separator(),
        MenuEntry::item(command_ids::refresh, "&Refresh", "F5"),
        MenuEntry::separator(),
        MenuEntry::item(command_ids::exitProgram, "E&xit"),
    };
    menu.settings = {
        MenuEntry::item(command_ids::alwaysOnTop, "Always on &Top"),
        MenuEntry::popup("&Meter Range", {MenuEntry::item(command_ids::meterRange70, "&70 dB"),
                                          MenuEntry::item(command_ids::meterRange96, "&96 dB"),
                                          MenuEntry::item(command_ids::meterRange114, "&114 dB")}),
        MenuEntry::item(command_ids::driverOptions, "&Driver Options..."),
    };
    return menu;
}

void addControlMenuItems(DocumentMenu& menu, const ControlForMenu& control)
{
    const uint16_t id = control.controlId;
    const DWORD type = control.controlType;
    if (type == MIXERCONTROL_CONTROLTYPE_BOOLEAN)
    {
        if ((id == CONTROL_WIDEWIREIN || id == CONTROL_WIDEWIREOUT) && !control.zephraLine)
        {
            // The separator comes only with the input switch, so the output switch joins its group
            // when it is added after it.
            const int item = id == CONTROL_WIDEWIREIN ? 285 : 286;
            if (id == CONTROL_WIDEWIREIN)
                menu.settings.push_back(MenuEntry::separator());
            menu.settings.push_back(MenuEntry::item(item, control.name));
            menu.controls.push_back({id, item, MenuCheck::NonZero, false});
        }
        else if (id == CONTROL_DIGITALIN_MUTE_ON_ERROR)
        {
            menu.settings.push_back(MenuEntry::item(272, control.name));
            menu.controls.push_back({id, 272, MenuCheck::NonZero, false});
        }
        else if (id == CONTROL_LTCOUT_ENABLE)
        {
            menu.settings.push_back(MenuEntry::separator());
            menu.settings.push_back(MenuEntry::item(330, "LTC Out Enable"));
            menu.controls.push_back({id, 330, MenuCheck::NonZero, false});
        }
        else if (id == CONTROL_LTCOUT_DROPFRAME)
        {
            menu.settings.push_back(MenuEntry::item(335, "LTC Out Dropframe"));
            menu.controls.push_back({id, 335, MenuCheck::NonZero, false});
        }
        else if (id == CONTROL_TRUELOCK_ENABLE)
        {
            // A card and its Zephra line can both bring this control. Separate commands, 260 and
            // 261, keep the two entries and their check marks apart.
            const int item = control.zephraLine ? 261 : 260;
            menu.advanced.push_back(MenuEntry::item(
                item, control.zephraLine ? std::string("Zephra TrueLock\u2122") : control.name));
            menu.controls.push_back({id, item, MenuCheck::NonZero, control.zephraLine});
        }
        else if (std::ranges::find(lines::advancedMenuSwitches, id) != std::end(lines::advancedMenuSwitches))
        {
            // The result is dereferenced unchecked, so each id in advancedMenuSwitches must have a
            // toggle command. Extend both together.
            const int item = *toggleCommandFor(id);
            menu.advanced.push_back(MenuEntry::item(item, control.name));
            menu.controls.push_back({id, item, MenuCheck::NonZero, false});
        }
        return;
    }
    if (type == MIXERCONTROL_CONTROLTYPE_UNSIGNED)
    {
        if (id == CONTROL_DIGITALOUT_STATUS)
        {
            menu.settings.push_back(MenuEntry::item(287, "Digital Out Valid"));
            menu.settings.push_back(MenuEntry::item(288, "Digital Out Non-Audio"));
            menu.settings.push_back(MenuEntry::item(289, "Digital Out Emphasis"));
            // A single record covers 287 to 289, because the three items show bits of one
            // control's value.
            menu.controls.push_back({id, 287, MenuCheck::ItemPerBit, false});
        }
        else if (id == CONTROL_DRV_ASIO_BUFFERSIZE && control.driverLibrary)
        {
            std::vector<MenuEntry> sizes;
            // The command offset is also the index into glBufferSizes, so the items must stay in
            // the table's order.
            for (int i = 0; i < 6; ++i)
                sizes.push_back(
                    MenuEntry::item(command_ids::firstBufferSize + i, std::to_string(glBufferSizes[i])));
            // The popup goes in front of whatever entry is last at this moment, which on a fresh
            // menu is Driver Options. An empty list has no last entry to step back to, so its end
            // is used.
            const auto before = menu.settings.empty() ? menu.settings.end() : menu.settings.end() - 1;
            menu.settings.insert(before, MenuEntry::popup("&Buffer Size", std::move(sizes)));
            menu.controls.push_back({id, command_ids::firstBufferSize, MenuCheck::BufferSize, false});
        }
        else if (id == CONTROL_MIXER_RESTORE_SCENE)
            menu.mixer.insert(menu.mixer.begin(),
                              MenuEntry::item(command_ids::restoreDefaults, "Restore &Defaults", "Ctrl+D"));
        return;
    }
    // Lists on a Zephra line get no popup, since the command numbers below exist once per
    // document.
    if (type != MIXERCONTROL_CONTROLTYPE_MUX || control.zephraLine)
        return;
    // The bases leave limited room. Digital format has 270 and 271 before 272 is taken by the mute
    // switch, and the frame rate has 331 to 334 before 335. Each trim gets two numbers: the trim
    // whose id is 2 above the first starts at 300 + 2 * 2 = 304, so a third text in one trim would
    // share a command with the next.
    if (id == CONTROL_DIGITAL_FORMAT)
        addListPopup(menu.settings, control, control.name, 270, true, menu);
    else if (id == CONTROL_SRC_MODE)
        addListPopup(menu.settings, control, control.name, 280, false, menu);
    else if (id >= CONTROL_AIN12_TRIM && id <= CONTROL_AOUT56_TRIM)
        addListPopup(menu.settings, control, control.name, 300 + 2 * (id - CONTROL_AIN12_TRIM),
                     id == CONTROL_AIN12_TRIM, menu);
    else if (id == CONTROL_LTCOUT_FRAMERATE)
        addListPopup(menu.settings, control, "LTC Out Frame Rate", 331, false, menu);
    else if (id == CONTROL_LTCOUT_SYNCSOURCE)
        addListPopup(menu.settings, control, "LTC Out Sync Source", 336, false, menu);
    else if (id == CONTROL_DITHER_TYPE)
        addListPopup(menu.settings, control, "Record Dither Type", 320, true, menu);
    else if (id == CONTROL_MTC_SOURCE)
        addListPopup(menu.advanced, control, control.name, 340, false, menu);
}

} // namespace orva::legacy
