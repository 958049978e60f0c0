#pragma once

// Which controls a scene holds: everything but meters and the read-only status, identity and
// command controls, known by their short names (exact, case-sensitive).

#include "orva/platform/MultimediaMixer.h"

namespace orva::legacy::values
{

bool IsControlWriteable(const MIXERCONTROLA& control);

} // namespace orva::legacy::values
