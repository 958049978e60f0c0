/*
 * Flips the clicked channel's bit and gives the same new state to its partner with Shift or to
 * channels 0 to 15 with Ctrl.
 */
#include "orva/tray/ChannelSelection.h"

namespace orva::tray
{

uint32_t clickChannel(uint32_t channels, int channel, bool shiftHeld, bool ctrlHeld)
{
    const uint32_t bit = 1u << channel;
    const bool on = (channels & bit) == 0;
    uint32_t affected = bit;
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3, so channel 5 takes 4 along.
    if (shiftHeld)
        affected |= 1u << (channel ^ 1);
    if (ctrlHeld)
        affected |= 0xFFFFu;
    return on ? channels | affected : channels & ~affected;
}

} // namespace orva::tray
