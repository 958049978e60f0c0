#pragma once

#include "orva/dialogs/MillisecondClock.h"
#include "orva/dialogs/RegisterWindow.h"

#include <cstdint>

namespace orva
{

inline constexpr uint32_t storeStallMilliseconds = 2000;

// Writes the word and runs the card's store handshake: the store is complete once the busy bits
// have been seen set and then clear. An error bit, or 2000 ms without a change of the busy bits,
// aborts it. 0 on success, 1 on failure.
int storeConfigurationWord(RegisterWindow& window, uint32_t word, MillisecondClock& clock);

} // namespace orva
