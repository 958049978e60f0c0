#pragma once

// The rules of the "Num WDM Devices" field: a number from 1 to half the channel count the driver
// takes, and the default 8 kept out of a card that has no stored value. The number shown on loading
// is the one the driver takes (card/WaveDeviceSettings.h).

#include <cstdint>
#include <optional>
#include <string_view>

namespace orva::options
{

struct WaveDeviceChange
{
    uint32_t shown = 1;              // what the field then holds
    std::optional<uint32_t> written; // the value to store, if any
};

// The field after its text changed: an unsigned number (anything else counts as 0) brought into
// 1 .. limit, where deviceCount is one the driver takes; it is stored when a value is stored already, else
// only when it is not the default.
WaveDeviceChange applyWaveDeviceText(std::string_view text, uint32_t deviceCount, bool valueStored);

// The number after one step of the up-down control (delta +1 or -1) from the field's text.
uint32_t steppedWaveDevices(std::string_view text, int delta, uint32_t deviceCount);

} // namespace orva::options
