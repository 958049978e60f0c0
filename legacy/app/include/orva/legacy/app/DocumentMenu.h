#pragma once

// The per-card menu: its Mixer, Settings and Advanced popups, to which the card's controls add
// their items, and the rule that says which items a control adds.

#include "orva/platform/MultimediaMixer.h"

#include <string>
#include <vector>

namespace orva::legacy
{

struct MenuEntry
{
    int id = 0; // 0: a separator, or the title of a submenu
    std::string text;
    std::string shortcut;
    std::vector<MenuEntry> submenu;
    bool isSubmenu = false;

    static MenuEntry item(int id, std::string text, std::string shortcut = {})
    {
        return {id, std::move(text), std::move(shortcut), {}, false};
    }
    static MenuEntry separator() { return {}; }
    static MenuEntry popup(std::string text, std::vector<MenuEntry> entries)
    {
        return {0, std::move(text), {}, std::move(entries), true};
    }
    bool isSeparator() const { return id == 0 && !isSubmenu; }
};

// How a control's menu items show its value.
enum class MenuCheck
{
    NonZero,      // the item is checked while the value is non-zero
    ItemPerBit,   // items base, base+1, base+2 follow bits 0, 1, 2
    ItemPerEntry, // item base+k follows the k-th boolean of a list
    BufferSize,   // the item whose size equals the value
};

struct MenuControl
{
    uint16_t controlId = 0;
    int base = 0;
    MenuCheck check = MenuCheck::NonZero;
    bool zephraLine = false;
};

struct DocumentMenu
{
    std::vector<MenuEntry> mixer;
    std::vector<MenuEntry> settings;
    std::vector<MenuEntry> advanced; // shown as the "Advanced" popup at the end of Settings once filled
    std::vector<MenuControl> controls;
};

// The card's control as the menu rule sees it.
struct ControlForMenu
{
    uint16_t controlId = 0;
    DWORD controlType = 0;
    std::string name;
    std::vector<std::string> itemTexts;
    bool zephraLine = false;
    bool driverLibrary = false;
};

// The items a card control adds to the card's menu, if any.
void addControlMenuItems(DocumentMenu& menu, const ControlForMenu& control);

// The menu a card starts with, before its controls add theirs.
DocumentMenu initialDocumentMenu();

} // namespace orva::legacy
