#pragma once

// The items of a record input's source menu (the record source multiplexers, controls 2 and 3) on
// Tessel, Tessel-e and OT-TB cards: command 800 + item, the first 16 in the menu itself, the OLink
// inputs and the AES50 inputs in sub-menus.

#include <cstdint>
#include <string>
#include <vector>

namespace orva::legacy::values
{

inline constexpr int firstSourceMenuCommand = 800;

struct SourceMenuItem
{
    int command = 0;
    std::string text;
    bool checked = false;
    // The sub-menu the item goes into; empty for the menu itself.
    std::string subMenu;
};

// `olinkModule`: the module on OLink port 1 (1 OL-ADAT, 2 OL-AES, else none); `selected`: the
// multiplexer's selected item or anything beyond the texts for none.
std::vector<SourceMenuItem> tesselFamilySourceMenu(const std::vector<std::string>& itemTexts,
                                                   uint32_t selected, uint32_t olinkModule, bool aes50Card);

} // namespace orva::legacy::values
