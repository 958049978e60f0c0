/*
 * Lists the speaker outputs with their line sources and, for a clicked source, finds the matching
 * source on the partner output and the record line in the same place. monitorViewLines builds the
 * list and monitorSourceLines searches it; places are counted in list order, so that order must be
 * kept.
 */
#include "orva/legacy/values/MonitorSelection.h"

namespace orva::legacy::values
{
namespace
{

// The 1-based place of each source among the sources of its destination, in view order.
int offsetWithin(const std::vector<MonitorViewLine>& outputs, size_t index)
{
    int offset = 0;
    for (size_t i = 0; i <= index; ++i)
        if (outputs[i].isSource && outputs[i].destination.dwLineID == outputs[index].destination.dwLineID)
            ++offset;
    return offset;
}

// Returns a pointer into outputs, or null when the destination has fewer than offset sources.
const MIXERLINEA* sourceAt(const std::vector<MonitorViewLine>& outputs, DWORD destinationId, int offset)
{
    int seen = 0;
    for (const MonitorViewLine& line : outputs)
        if (line.isSource && line.destination.dwLineID == destinationId && ++seen == offset)
            return &line.source;
    return nullptr;
}

} // namespace

std::vector<MonitorViewLine> monitorViewLines(mixerapi::CMixerAPI& binding)
{
    std::vector<MonitorViewLine> lines;
    for (DWORD d = 0;; ++d)
    {
        MIXERLINEA destination{};
        destination.cbStruct = sizeof destination;
        destination.dwDestination = d;
        // The first destination index that fails ends the listing, while a failing source is
        // merely left out.
        if (binding.GetLineInfo(&destination, MIXER_GETLINEINFOF_DESTINATION) != MMSYSERR_NOERROR)
            break;
        if (destination.dwComponentType != MIXERLINE_COMPONENTTYPE_DST_SPEAKERS)
            continue;
        lines.push_back({destination, false, {}});
        for (DWORD s = 0; s < destination.cConnections; ++s)
        {
            MIXERLINEA source{};
            source.cbStruct = sizeof source;
            source.dwDestination = d;
            source.dwSource = s;
            if (binding.GetLineInfo(&source, MIXER_GETLINEINFOF_SOURCE) == MMSYSERR_NOERROR &&
                source.dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_LINE && source.cControls > 0)
                lines.push_back({destination, true, source});
        }
    }
    return lines;
}

std::optional<MonitorSourceLines> monitorSourceLines(const std::vector<MonitorViewLine>& outputs,
                                                     DWORD clickedSourceLineId, int recordDestinations)
{
    for (size_t index = 0; index < outputs.size(); ++index)
    {
        const MonitorViewLine& clicked = outputs[index];
        if (!clicked.isSource || clicked.source.dwLineID != clickedSourceLineId)
            continue;
        const int offset = offsetWithin(outputs, index);
        const DWORD destination = clicked.destination.dwLineID;
        // Partner destinations differ in the lowest id bit. A click on the second source of
        // destination 5 finds the second of destination 4, puts the clicked line in slot 1 and the
        // partner in slot 0, and gives recordLine 1 if there are two record destinations.
        const MIXERLINEA* partner = sourceAt(outputs, destination ^ 1u, offset);
        if (partner == nullptr)
            return std::nullopt;
        MonitorSourceLines lines;
        const int slot = static_cast<int>(destination & 1u);
        lines.level[slot] = clicked.source;
        lines.level[1 - slot] = *partner;
        // Sources past the record destinations have no record line, so the field stays unset.
        if (offset <= recordDestinations)
            lines.recordLine = offset - 1;
        return lines;
    }
    return std::nullopt;
}

} // namespace orva::legacy::values
