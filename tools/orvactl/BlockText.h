#pragma once

// The shared-controls block as text: one "name value" line per named field.

#include "orva/card/SharedControlsBlock.h"

#include <string>

namespace orvactl
{

std::string describeBlock(const orva::card::SharedControlsBlock& block);

} // namespace orvactl
