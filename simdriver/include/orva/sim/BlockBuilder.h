#pragma once

// Fills the shared-controls block from an adapter's state: meters and overloads on every block,
// and the same status fields on both variants; only slow blocks carry the status flag.

#include "orva/card/SharedControlsBlock.h"

#include <cstdint>

namespace orva::sim
{

class SimulatedAdapter;

void buildSharedControls(SimulatedAdapter& adapter, bool slow, uint64_t nowNs,
                         card::SharedControlsBlock& block);

} // namespace orva::sim
