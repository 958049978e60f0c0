/*
 * Builds the entries of a record source menu from a list of item texts, in item order. Items 16 to
 * 31 go to the OLink submenu, named after the connected module; later ones go to AES50 submenus if
 * the card has them, and the rest keep their text at the top level.
 */
#include "orva/legacy/values/RecordSourceChoices.h"

#include "orva/card/AdapterModels.h"

#include <algorithm>
#include <cstdio>

namespace orva::legacy::values
{
namespace
{

using card::olink_ids::olAdat;
using card::olink_ids::olAes;

// k counts from 0 within the port. For OL-ADAT, k = 9 gives "In 2 Channel 2"; for OL-AES, k = 5
// gives "In 3 Right" and 8 or more is "Undefined".
std::string olinkItemText(uint32_t module, int k, const std::string& listText)
{
    char text[64];
    if (module == olAdat)
        std::snprintf(text, sizeof text, "OL-ADAT In %d Channel %d", k / 8 + 1, k % 8 + 1);
    else if (module == olAes && k / 2 <= 3)
        std::snprintf(text, sizeof text, "OL-AES Digital In %d %s", k / 2 + 1, k % 2 == 0 ? "Left" : "Right");
    else if (module == olAes)
        return "Undefined";
    else
        return listText;
    return text;
}

std::string aes50SubMenu(int item)
{
    if (item < 48)
        return "AES50 01-16";
    if (item < 64)
        return "AES50 17-32";
    return "AES50 33-48";
}

} // namespace

std::vector<RecordSourceChoice> tesselFamilyRecordSources(const std::vector<std::string>& itemTexts,
                                                          uint32_t selected, uint32_t olinkModule,
                                                          bool aes50Card)
{
    std::vector<RecordSourceChoice> items;
    // At most the commands up to 898; 899 means no source.
    const int count = static_cast<int>(std::min<size_t>(itemTexts.size(), 99));
    for (int item = 0; item < count; ++item)
    {
        RecordSourceChoice entry;
        entry.command = firstSourceMenuCommand + item;
        // A selection beyond the list leaves every entry unchecked.
        entry.checked = static_cast<uint32_t>(item) == selected;
        entry.text = itemTexts[static_cast<size_t>(item)];
        if (item >= 16 && item < 32)
        {
            entry.subMenu = "OLink";
            entry.text = olinkItemText(olinkModule, item - 16, entry.text);
        }
        else if (item >= 32 && aes50Card)
            entry.subMenu = aes50SubMenu(item);
        items.push_back(std::move(entry));
    }
    return items;
}

} // namespace orva::legacy::values
