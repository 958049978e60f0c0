#pragma once

#include <cstdint>

namespace orva::tray
{

// A click on channel button n (0..15) of a set: the bit flips; with Shift held the other channel of
// its stereo pair (1-2, 3-4, ..., 15-16) takes the same new state; with Ctrl held all sixteen do.
// Bits 16..31 stay as they are.
uint32_t clickChannel(uint32_t channels, int channel, bool shiftHeld, bool ctrlHeld);

} // namespace orva::tray
