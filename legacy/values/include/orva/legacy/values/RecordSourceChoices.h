#pragma once

// The choices of a record input's source menu (the record source multiplexers, left and right) on
// Tessel, Tessel-e and OT-TB cards, as a flat list: command 800 + item, the first 16 in the menu
// itself, each OLink and AES50 input naming the sub-menu it goes into. The strips' menu builds its
// sub-menus from it.

#include <cstdint>
#include <string>
#include <vector>

namespace orva::legacy::values
{

inline constexpr int firstSourceMenuCommand = 800;

struct RecordSourceChoice
{
    int command = 0;
    std::string text;
    bool checked = false;
    // The sub-menu the item goes into; empty for the menu itself.
    std::string subMenu;
};

// `olinkModule`: the module on OLink port 1 (1 OL-ADAT, 2 OL-AES, else none); `selected`: the
// multiplexer's selected item or anything beyond the texts for none.
std::vector<RecordSourceChoice> tesselFamilyRecordSources(const std::vector<std::string>& itemTexts,
                                                          uint32_t selected, uint32_t olinkModule,
                                                          bool aes50Card);

} // namespace orva::legacy::values
