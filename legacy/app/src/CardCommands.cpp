/*
 * Translates a menu command id into the driver control to change, the kind of change and its
 * value. cardCommandFor searches two tables, then a few computed ranges, and gives nullopt for an
 * id that matches none of them. Meter range commands have a lookup of their own, which yields
 * decibels instead of a control.
 */
#include "orva/legacy/app/CardCommands.h"

namespace orva::legacy
{
namespace
{

using Kind = CardCommand::Kind;

struct Toggle
{
    int id;
    uint16_t control;
};

constexpr Toggle toggles[] = {
    {260, 238}, {272, 46},  {285, 20},  {286, 21},  {290, 239}, {330, 112}, {335, 114},
    {350, 230}, {351, 231}, {352, 232}, {353, 233}, {354, 235}, {355, 236}, {356, 240},
    {357, 242}, {358, 245}, {390, 237}, {391, 243}, {392, 268},
};

struct ItemRange
{
    int first, last;
    uint16_t control;
};

constexpr ItemRange itemRanges[] = {
    {240, 247, 24},  {270, 271, 42},  {280, 284, 43},  {320, 323, 224},
    {331, 334, 113}, {336, 337, 115}, {340, 342, 241},
};

} // namespace

std::optional<CardCommand> cardCommandFor(int id)
{
    for (const Toggle& toggle : toggles)
        if (toggle.id == id)
            return CardCommand{Kind::Toggle, toggle.control, 0, false};
    // Same control as 260; the final true tells the converter's command apart from the card's.
    if (id == 261)
        return CardCommand{Kind::Toggle, 238, 0, true};
    // The position in the range becomes the value: 282 selects item 2 of control 43.
    for (const ItemRange& range : itemRanges)
        if (id >= range.first && id <= range.last)
            return CardCommand{Kind::SelectItem, range.control, static_cast<uint32_t>(id - range.first),
                               false};
    if (id >= 287 && id <= 289)
        return CardCommand{Kind::FlipBit, 48, static_cast<uint32_t>(id - 287), false};
    // Two ids share one control: 300 and 301 give items 0 and 1 of control 52, and 311 gives item
    // 1 of control 57.
    if (id >= 300 && id <= 311)
        return CardCommand{Kind::SelectItem, static_cast<uint16_t>(52 + (id - 300) / 2),
                           static_cast<uint32_t>(id & 1), false};
    if (id >= 370 && id <= 375)
        return CardCommand{Kind::WriteValue, 256, glBufferSizes[id - 370], false};
    // These ids are known but change nothing, which differs from the nullopt of an unknown id.
    if (id >= 380 && id <= 387)
        return CardCommand{Kind::Nothing, 0, 0, false};
    return std::nullopt;
}

int meterRangeForCommand(int id)
{
    switch (id)
    {
    case command_ids::meterRange70:
        return 70;
    case command_ids::meterRange96:
        return 96;
    case command_ids::meterRange114:
        return 114;
    default:
        return 0;
    }
}

} // namespace orva::legacy
