#pragma once

// The serial numbers of the maker's cards, read through the multimedia-mixer binding: the adapter
// line's "Serial Number" control of every mixer device whose manufacturer is 163.

#include "orva/mixerapi/CMixerAPI.h"
#include "orva/register/RegistrationRecords.h"

#include <cstdint>
#include <vector>

namespace orva::registration
{

inline constexpr WORD makerManufacturerId = 163;

// In device order; a card without a serial number, or one that fails a step, is left out.
std::vector<uint32_t> readCardSerialNumbers(mixerapi::CMixerAPI& mixer);

// The first card fills "SN1", the next "SN2", ...; those records become the cards' (shown disabled).
// Records beyond the cards keep what the user typed; cards beyond four are not recorded.
void applyCardSerialNumbers(const std::vector<uint32_t>& serials, RegistrationRecords& records);

} // namespace orva::registration
