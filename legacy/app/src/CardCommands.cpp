/*
 * Translates menu command ids into card commands and back by means of fixed tables and id ranges,
 * without touching the card itself. The id sets do not overlap, so the order of the tests in
 * cardCommandFor does not affect its result.
 */
#include "orva/legacy/app/CardCommands.h"

#include "orva/card/ControlVocabulary.h"

namespace orva::legacy
{
namespace
{

using namespace card;

using Kind = CardCommand::Kind;

struct Toggle
{
    int id;
    uint16_t control;
};

constexpr Toggle toggles[] = {
    {260, CONTROL_TRUELOCK_ENABLE},
    {272, CONTROL_DIGITALIN_MUTE_ON_ERROR},
    {285, CONTROL_WIDEWIREIN},
    {286, CONTROL_WIDEWIREOUT},
    {290, CONTROL_DIGITALIN_SRC_MATCHPHASE},
    {330, CONTROL_LTCOUT_ENABLE},
    {335, CONTROL_LTCOUT_DROPFRAME},
    {350, CONTROL_AUTO_RECALIBRATE},
    {351, CONTROL_AIN12_HPF},
    {352, CONTROL_AIN34_HPF},
    {353, CONTROL_AIN56_HPF},
    {354, CONTROL_DA_AUTOMUTE},
    {355, CONTROL_DA_DEEMPHASIS},
    {356, CONTROL_SYNCSTART},
    {357, CONTROL_OLINK_DUAL_INTERNAL},
    {358, CONTROL_RESET_DIGITALIO_LOCK},
    {390, CONTROL_CLOCK_CHANGE_IF_ACTIVE},
    {391, CONTROL_MRM_ENABLE},
    {392, CONTROL_MIXER_LOCK},
};

// A run of consecutive ids for one control, both ends included. The offset from first is the item,
// so 283 selects item 3 of CONTROL_SRC_MODE.
struct ItemRange
{
    int first, last;
    uint16_t control;
};

constexpr ItemRange itemRanges[] = {
    {240, 247, CONTROL_CLOCKSOURCE_PREFERRED},
    {270, 271, CONTROL_DIGITAL_FORMAT},
    {280, 284, CONTROL_SRC_MODE},
    {320, 323, CONTROL_DITHER_TYPE},
    {331, 334, CONTROL_LTCOUT_FRAMERATE},
    {336, 337, CONTROL_LTCOUT_SYNCSOURCE},
    {340, 342, CONTROL_MTC_SOURCE},
};

} // namespace

// Each control stands in the table once, so the answer is unique. CONTROL_TRUELOCK_ENABLE gives
// 260, never 261.
std::optional<int> toggleCommandFor(uint16_t controlId)
{
    for (const Toggle& toggle : toggles)
        if (toggle.control == controlId)
            return toggle.id;
    return std::nullopt;
}

std::optional<CardCommand> cardCommandFor(int id)
{
    for (const Toggle& toggle : toggles)
        if (toggle.id == id)
            return CardCommand{Kind::Toggle, toggle.control, 0, false};
    // Same control as 260, but with the command's last field set.
    if (id == 261)
        return CardCommand{Kind::Toggle, CONTROL_TRUELOCK_ENABLE, 0, true};
    for (const ItemRange& range : itemRanges)
        if (id >= range.first && id <= range.last)
            return CardCommand{Kind::SelectItem, range.control, static_cast<uint32_t>(id - range.first),
                               false};
    // 287 to 289 flip bits 0 to 2 of the status.
    if (id >= 287 && id <= 289)
        return CardCommand{Kind::FlipBit, CONTROL_DIGITALOUT_STATUS, static_cast<uint32_t>(id - 287), false};
    // Two ids per trim control: 305 gives control offset 2 and item 1. This relies on six
    // consecutive control ids from CONTROL_AIN12_TRIM on.
    if (id >= 300 && id <= 311)
        return CardCommand{Kind::SelectItem, static_cast<uint16_t>(CONTROL_AIN12_TRIM + (id - 300) / 2),
                           static_cast<uint32_t>(id & 1), false};
    // The six ids index glBufferSizes directly, so it needs at least six entries.
    if (id >= 370 && id <= 375)
        return CardCommand{Kind::WriteValue, CONTROL_DRV_ASIO_BUFFERSIZE, glBufferSizes[id - 370], false};
    // These ids are recognised but have no effect, unlike unknown ones, which give nullopt.
    if (id >= 380 && id <= 387)
        return CardCommand{Kind::Nothing, 0, 0, false};
    return std::nullopt;
}

// Gives 0 for a command that is not a meter range.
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
