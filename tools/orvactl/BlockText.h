#pragma once

// The shared-controls block as text: one "name value" line per named field.

#include "orva/driver/SharedControlsBlock.h"

#include <string>

namespace orvactl
{

std::string describeBlock(const orva::SharedControlsBlock& block);

} // namespace orvactl
