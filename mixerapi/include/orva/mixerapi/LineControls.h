#pragma once

#include "orva/mixerapi/CMixerAPI.h"

#include <optional>
#include <vector>

namespace orva::mixerapi
{

// The driver's id of a control (orva/card/ControlVocabulary.h), which it keeps in the third
// reserved word of the record's bounds.
inline uint16_t driverControlId(const MIXERCONTROLA& control)
{
    return static_cast<uint16_t>(control.Bounds.dwReserved[2] & 0xFFFF);
}

// Every control record of a line, in one request. A line without controls has none, and no request
// is made; nothing when the driver refuses the request or the records cannot be held.
std::optional<std::vector<MIXERCONTROLA>> readLineControls(CMixerAPI& api, const MIXERLINEA& line);

} // namespace orva::mixerapi
