/*
 * Builds the menu from which a control's source is picked, turns a picked command back into an
 * item, and plans the steps that carry a choice on to the following lines. An item's command is
 * firstSourceCommand plus its index, whatever submenu it lands in, and sourceItemOfCommand relies
 * on that, with noSourceCommand standing for item -1. The control and the card decide which of
 * three menu shapes is built. Nothing is stored here: menus and fill steps are returned by value,
 * and the steps come in the order of the lines they fill.
 */
#include "orva/legacy/lines/SourceMenu.h"

#include "CardRules.h"
#include "orva/card/ControlVocabulary.h"
#include "orva/legacy/values/RecordSourceChoices.h"

#include <algorithm>
#include <cstdio>

namespace orva::legacy::lines
{
namespace
{

// A negative in.selected matches no item, so no entry made here is then checked.
SourceMenuItem itemFor(const SourceMenuInput& in, int item, std::string text)
{
    return {firstSourceCommand + item, std::move(text), item == in.selected, {}};
}

// An index outside the texts, a negative one included, gives an empty string instead of a read out
// of range.
std::string listText(const SourceMenuInput& in, int item)
{
    return static_cast<size_t>(item) < in.itemTexts.size() ? in.itemTexts[static_cast<size_t>(item)]
                                                           : std::string();
}

// The name of an item on an OLink port, by the module there; empty: leave the item out.
std::string olinkItemName(const SourceMenuInput& in, uint32_t module, int k, int item, bool undefinedShown)
{
    char text[96];
    if (module == olAdat)
    {
        // k counts from the port's first item, eight channels to an input: k 9 is In 2 Channel 2.
        std::snprintf(text, sizeof text, "OL-ADAT In %d Channel %d", k / 8 + 1, k % 8 + 1);
        return text;
    }
    if (module == olAes)
    {
        // Two channels make an input and four inputs have names: k 7 is input 4 Right, k 8 is
        // already past them.
        if (k / 2 > 3)
            return undefinedShown ? "Undefined" : "";
        std::snprintf(text, sizeof text, "OL-AES Digital In %d %s", k / 2 + 1, k % 2 == 0 ? "Left" : "Right");
        return text;
    }
    return listText(in, item);
}

} // namespace

std::vector<SourceMenuItem> buildSourceMenu(const SourceMenuInput& in)
{
    std::vector<SourceMenuItem> menu;
    // The cap keeps the commands apart: with 800 as the first, item 98 gets 898 and stays below
    // noSourceCommand, 899.
    const int count = static_cast<int>(std::min<size_t>(in.itemTexts.size(), 99));
    const CardTraits& card = in.card;
    if (in.controlId == orva::card::CONTROL_SOURCE)
    {
        // Command 0 marks a heading that only holds a submenu.
        SourceMenuItem record{0, "Record", false, {}};
        SourceMenuItem play{0, "Play", false, {}};
        const int recordChannels = 2 * card.recordDestinations;
        for (int item = 0; item < count; ++item)
        {
            // Items 0 to 15 go under Record, later ones under Play; only the record channels can
            // have their input's name added.
            std::string text = listText(in, item);
            if (item < recordChannels && static_cast<size_t>(item) < in.recordChannelInputs.size() &&
                !in.recordChannelInputs[static_cast<size_t>(item)].empty())
                text += " (" + in.recordChannelInputs[static_cast<size_t>(item)] + ")";
            (item < 16 ? record : play).submenu.push_back(itemFor(in, item, text));
        }
        menu.push_back(std::move(record));
        // Play is left out when it has no items, while Record is shown even if empty.
        if (!play.submenu.empty())
            menu.push_back(std::move(play));
        menu.push_back({noSourceCommand, "No Source", in.selected < 0, {}});
        return menu;
    }
    if (card.tessel || card.tesselE || card.ottb)
    {
        // The monitor pane's record source menu is the same menu: one rule for both.
        const auto flat = values::tesselFamilyRecordSources(
            in.itemTexts, in.selected < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(in.selected),
            card.olinkModule[1], card.tesselE50);
        for (const values::RecordSourceChoice& item : flat)
        {
            SourceMenuItem entry{item.command, item.text, item.checked, {}};
            if (item.subMenu.empty())
            {
                menu.push_back(std::move(entry));
                continue;
            }
            // A group is made when its name first turns up, so groups keep the order of the flat
            // list.
            auto group = std::find_if(menu.begin(), menu.end(),
                                      [&](const SourceMenuItem& m)
                                      { return m.command == 0 && m.text == item.subMenu; });
            if (group == menu.end())
            {
                menu.push_back({0, item.subMenu, false, {}});
                // push_back may move the vector's storage, so the iterator is taken again.
                group = menu.end() - 1;
            }
            group->submenu.push_back(std::move(entry));
        }
        return menu;
    }
    SourceMenuItem ports[2] = {{0, "OLink 1", false, {}}, {0, "OLink 2", false, {}}};
    for (int item = 0; item < count; ++item)
    {
        if (item < 8)
        {
            menu.push_back(itemFor(in, item, listText(in, item)));
            continue;
        }
        const int port = item < 24 ? 0 : 1;
        // k starts again at 0 on each port: items 17 and 33 are both k 9.
        const int k = item - (port == 0 ? 8 : 24);
        std::string name = olinkItemName(in, card.olinkModule[port], k, item, false);
        if (!name.empty())
            ports[port].submenu.push_back(itemFor(in, item, std::move(name)));
    }
    // With more than eight items both ports are listed, even one whose submenu stayed empty.
    if (count > 8)
        for (auto& port : ports)
            menu.push_back(std::move(port));
    return menu;
}

// On false, item is left untouched.
bool sourceItemOfCommand(int command, int& item)
{
    if (command < firstSourceCommand || command > noSourceCommand)
        return false;
    item = command == noSourceCommand ? -1 : command - firstSourceCommand;
    return true;
}

// Walks left, right, then the next line's left, one item each, starting with the given control
// itself. It ends after the last record line or the last item; a negative item gives no steps.
std::vector<FillStep> recordSourceFill(uint32_t lineId, uint16_t controlId, int item,
                                       uint32_t firstRecordLineId, bool extendedRouting, int itemCount)
{
    std::vector<FillStep> steps;
    const uint32_t end = firstRecordLineId + (extendedRouting ? 16 : 8);
    uint16_t control = controlId;
    for (uint32_t line = lineId; line < end && item >= 0 && item < itemCount;)
    {
        steps.push_back({line, control, item++, false});
        if (control == card::CONTROL_SOURCE_LEFT)
            control = card::CONTROL_SOURCE_RIGHT;
        else
        {
            control = card::CONTROL_SOURCE_LEFT;
            ++line;
        }
    }
    return steps;
}

std::vector<FillStep> outputSourceFill(uint32_t lineId, int item, uint32_t firstPlayMixLineId,
                                       uint32_t stride, int itemCount)
{
    std::vector<FillStep> steps;
    // A zero stride would never move the loop below forward.
    if (stride == 0)
        return steps;
    const uint32_t end = firstPlayMixLineId + (stride == 4 ? 64 : 352);
    int next = item;
    // Starts one stride after the given line, which gets no step of its own.
    for (uint32_t line = lineId + stride; line < end; line += stride)
    {
        // No source stays -1 on every following line instead of counting up to item 0.
        if (next >= 0)
            ++next;
        if (next >= itemCount)
            break;
        steps.push_back({line, card::CONTROL_SOURCE, next, next >= 0});
    }
    return steps;
}

} // namespace orva::legacy::lines
