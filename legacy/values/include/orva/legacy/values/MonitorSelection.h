#pragma once

// Which lines a click on a monitor source's level box selects: the source line under the left and
// the right output of the pair, and the record line that feeds the source (none for play sources).

#include "orva/mixerapi/CMixerAPI.h"
#include "orva/platform/MultimediaMixer.h"

#include <optional>
#include <vector>

namespace orva::legacy::values
{

// A line of the Outputs view: a destination, or one of its sources.
struct MonitorViewLine
{
    MIXERLINEA destination{};
    bool isSource = false;
    MIXERLINEA source{};
};

// The monitor source lines of the Outputs view under extended routing, read from the card: each
// output, then its line sources that have controls, in the card's order.
std::vector<MonitorViewLine> monitorViewLines(mixerapi::CMixerAPI& binding);

struct MonitorSourceLines
{
    // 0: the source under the left (even) output, 1: under the right (odd) one.
    MIXERLINEA level[2]{};
    // The record line feeding the source: its number among the card's record lines.
    std::optional<int> recordLine;
};

// Nothing when the clicked line is not a source of the view or its partner output lacks a source
// at the same place.
std::optional<MonitorSourceLines> monitorSourceLines(const std::vector<MonitorViewLine>& outputs,
                                                     DWORD clickedSourceLineId, int recordDestinations);

} // namespace orva::legacy::values
