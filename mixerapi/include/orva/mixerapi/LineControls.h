#pragma once

#include "orva/mixerapi/CMixerAPI.h"

#include <optional>
#include <vector>

namespace orva::mixerapi
{

// Every control record of a line, in one request. A line without controls has none, and no request
// is made; nothing when the driver refuses the request or the records cannot be held.
std::optional<std::vector<MIXERCONTROLA>> readLineControls(CMixerAPI& api, const MIXERLINEA& line);

} // namespace orva::mixerapi
