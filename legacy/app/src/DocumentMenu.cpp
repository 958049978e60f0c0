/*
 * Builds the menus of a mixer document from the controls its card turns out to have.
 * initialDocumentMenu supplies the fixed entries, and addControlMenuItems is then called per
 * control and appends what that control needs to the mixer, settings or advanced list. Entries
 * that show a control's state are also recorded in menu.controls with the control id, the first
 * command id and the way to check them. Items appear mostly in the order the controls are passed
 * in, so that order shapes the menu.
 */
#include "orva/legacy/app/DocumentMenu.h"

#include "orva/legacy/app/CardCommands.h"

namespace orva::legacy
{
namespace
{

struct AdvancedToggle
{
    uint16_t control;
    int id;
};

// The pairs mirror those in cardCommandFor's toggle table, seen from the control's side. Both have
// to agree, or a menu item would change a different control from the one it shows.
constexpr AdvancedToggle advancedToggles[] = {
    {230, 350}, {231, 351}, {232, 352}, {233, 353}, {235, 354}, {236, 355}, {237, 390},
    {239, 290}, {240, 356}, {242, 357}, {243, 391}, {245, 358}, {268, 392},
};

// Item ids count up from base in the order of the texts, and cardCommandFor turns them back into
// positions by subtraction. The list must therefore fit its command range: control 42 has just 270
// and 271, and 272 already belongs to a toggle.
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
    // One record covers the whole popup; the item of position n is found at base + n.
    menu.controls.push_back({control.controlId, base, MenuCheck::ItemPerEntry, control.zephraLine});
}

} // namespace

DocumentMenu initialDocumentMenu()
{
    // The advanced and controls lists are left as DocumentMenu creates them; controls fill them
    // later.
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
        // On the converter's line these two ids drop through to the advancedToggles search, which
        // does not contain them, so no item is added.
        if ((id == 20 || id == 21) && !control.zephraLine)
        {
            // The separator belongs to control 20, so that 20 followed by 21 forms one group.
            if (id == 20)
                menu.settings.push_back(MenuEntry::separator());
            menu.settings.push_back(MenuEntry::item(id == 20 ? 285 : 286, control.name));
            menu.controls.push_back({id, id == 20 ? 285 : 286, MenuCheck::NonZero, false});
        }
        else if (id == 46)
        {
            menu.settings.push_back(MenuEntry::item(272, control.name));
            menu.controls.push_back({id, 272, MenuCheck::NonZero, false});
        }
        else if (id == 112)
        {
            menu.settings.push_back(MenuEntry::separator());
            menu.settings.push_back(MenuEntry::item(330, "LTC Out Enable"));
            menu.controls.push_back({id, 330, MenuCheck::NonZero, false});
        }
        else if (id == 114)
        {
            menu.settings.push_back(MenuEntry::item(335, "LTC Out Dropframe"));
            menu.controls.push_back({id, 335, MenuCheck::NonZero, false});
        }
        else if (id == 238)
        {
            // The card and its converter both have a control 238. Separate command ids keep them
            // apart, and cardCommandFor maps both back to 238 with a flag for the converter.
            const int item = control.zephraLine ? 261 : 260;
            menu.advanced.push_back(MenuEntry::item(
                item, control.zephraLine ? std::string("Zephra TrueLock\u2122") : control.name));
            menu.controls.push_back({id, item, MenuCheck::NonZero, control.zephraLine});
        }
        else
            for (const AdvancedToggle& toggle : advancedToggles)
                if (toggle.control == id)
                {
                    menu.advanced.push_back(MenuEntry::item(toggle.id, control.name));
                    menu.controls.push_back({id, toggle.id, MenuCheck::NonZero, false});
                }
        return;
    }
    if (type == MIXERCONTROL_CONTROLTYPE_UNSIGNED)
    {
        if (id == 48)
        {
            menu.settings.push_back(MenuEntry::item(287, "Digital Out Valid"));
            menu.settings.push_back(MenuEntry::item(288, "Digital Out Non-Audio"));
            menu.settings.push_back(MenuEntry::item(289, "Digital Out Emphasis"));
            // A single record serves three items: 287, 288 and 289 stand for bits 0, 1 and 2 of
            // the control's value.
            menu.controls.push_back({id, 287, MenuCheck::ItemPerBit, false});
        }
        else if (id == 256 && control.driverLibrary)
        {
            std::vector<MenuEntry> sizes;
            for (int i = 0; i < 6; ++i)
                sizes.push_back(
                    MenuEntry::item(command_ids::firstBufferSize + i, std::to_string(glBufferSizes[i])));
            // The popup goes in front of whatever entry is last at this moment; with just the
            // initial settings that is Driver Options. The test for an empty list is needed
            // because end() - 1 does not exist there.
            const auto before = menu.settings.empty() ? menu.settings.end() : menu.settings.end() - 1;
            menu.settings.insert(before, MenuEntry::popup("&Buffer Size", std::move(sizes)));
            menu.controls.push_back({id, command_ids::firstBufferSize, MenuCheck::BufferSize, false});
        }
        else if (id == 266)
            menu.mixer.insert(menu.mixer.begin(),
                              MenuEntry::item(command_ids::restoreDefaults, "Restore &Defaults", "Ctrl+D"));
        return;
    }
    // List controls of the converter's line get no menu.
    if (type != MIXERCONTROL_CONTROLTYPE_MUX || control.zephraLine)
        return;
    // For controls 52 to 57 the base is 196 + 2 * id, which leaves two ids for each: 52 starts at
    // 300, 53 at 302 and 57 at 310. This is the inverse of the division by two in cardCommandFor.
    // Control 52 also brings the separator that opens the group.
    if (id == 42)
        addListPopup(menu.settings, control, control.name, 270, true, menu);
    else if (id == 43)
        addListPopup(menu.settings, control, control.name, 280, false, menu);
    else if (id >= 52 && id <= 57)
        addListPopup(menu.settings, control, control.name, 196 + 2 * id, id == 52, menu);
    else if (id == 113)
        addListPopup(menu.settings, control, "LTC Out Frame Rate", 331, false, menu);
    else if (id == 115)
        addListPopup(menu.settings, control, "LTC Out Sync Source", 336, false, menu);
    else if (id == 224)
        addListPopup(menu.settings, control, "Record Dither Type", 320, true, menu);
    else if (id == 241)
        addListPopup(menu.advanced, control, control.name, 340, false, menu);
}

} // namespace orva::legacy
