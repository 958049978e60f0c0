#pragma once

// The rules of the "Num WDM Devices" field: a number from 1 to half the driver's channel count,
// and the default 8 kept out of a card that has no stored value.

#include <cstdint>
#include <optional>
#include <string_view>

namespace orva::options
{

inline constexpr uint32_t defaultWaveDevices = 8;
inline constexpr uint32_t defaultDeviceCount = 16;

// The most wave devices a driver of that channel count makes.
constexpr uint32_t waveDeviceLimit(uint32_t deviceCount)
{
    return deviceCount / 2;
}

// The number the up-down control takes when a card is loaded: the stored one (8 when none), at
// most the limit and at least 1.
uint32_t loadedWaveDevices(std::optional<uint32_t> stored, uint32_t deviceCount);

struct WaveDeviceChange
{
    uint32_t shown = 1;              // what the field then holds
    std::optional<uint32_t> written; // the value to store, if any
};

// The field after its text changed: an unsigned number (anything else counts as 0) brought into
// 1 .. limit; it is stored when a value is stored already, else only when it is not the default.
WaveDeviceChange applyWaveDeviceText(std::string_view text, uint32_t deviceCount, bool valueStored);

// The number after one step of the up-down control (delta +1 or -1) from the field's text.
uint32_t steppedWaveDevices(std::string_view text, int delta, uint32_t deviceCount);

} // namespace orva::options
