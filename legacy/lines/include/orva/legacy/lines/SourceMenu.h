#pragma once

// The source menu of a strip's source button (commands 800 + item, 899 for no source) and the
// sources a Ctrl-choice fills into the following strips.

#include "orva/legacy/lines/StripLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orva::legacy::lines
{

inline constexpr int firstSourceCommand = 800;
inline constexpr int noSourceCommand = 899;

struct SourceMenuItem
{
    int command = 0; // 0: a submenu
    std::string text;
    bool checked = false;
    std::vector<SourceMenuItem> submenu;
};

struct SourceMenuInput
{
    uint16_t controlId = 0;
    std::vector<std::string> itemTexts;
    int selected = -1; // the first selected item
    CardTraits card;
    // Control 1: for each record channel (2 per record line), the list text of the input it selects
    // ("" when it has none).
    std::vector<std::string> recordChannelInputs;
};

std::vector<SourceMenuItem> buildSourceMenu(const SourceMenuInput& input);

// The item a source command stands for: -1 for no source, none for commands outside 800..899.
bool sourceItemOfCommand(int command, int& item);

// One write of a Ctrl-fill: the line (by its driver line id), the control and the item.
struct FillStep
{
    uint32_t lineId;
    uint16_t controlId;
    int item;
    bool unmute; // control 1 with a real item: the line's mute is written 0 too
};

// Record channel sources (controls 2 and 3): from the chosen one through the record lines below
// the first record line id + 16 (extended routing) or + 8, consecutive items while the list has
// them. `lineId` and `controlId` are the chosen control's own; its own step comes first.
std::vector<FillStep> recordSourceFill(uint32_t lineId, uint16_t controlId, int item, uint32_t firstRecordLineId,
                                       bool extendedRouting, int itemCount);

// Output sources (control 1): every stride-th line after this one below f + 64 (stride 4) or
// f + 352 (stride 22), f the first play-mix source line id. No source stays no source.
std::vector<FillStep> outputSourceFill(uint32_t lineId, int item, uint32_t firstPlayMixLineId, uint32_t stride,
                                       int itemCount);

} // namespace orva::legacy::lines
