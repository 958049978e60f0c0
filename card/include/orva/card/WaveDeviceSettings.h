#pragma once

// How the driver takes a card's stored channel count and wave-device count at its start. The
// options dialog shows and writes by the same rule, so that it never shows a number the driver
// would not use.

#include <cstdint>
#include <optional>

namespace orva::card
{

inline constexpr uint32_t defaultDeviceCount = 16;
inline constexpr uint32_t defaultWaveDevices = 8;

// The driver's channel count: 16, 24 or 32; anything else, or none stored, is the default 16.
uint32_t takenDeviceCount(std::optional<uint32_t> stored);

// The most wave devices a driver of that channel count makes.
constexpr uint32_t waveDeviceLimit(uint32_t deviceCount)
{
    return deviceCount / 2;
}

// The wave devices the driver makes: the stored number (8 when none) brought into
// 1 .. waveDeviceLimit(deviceCount).
uint32_t takenWaveDevices(std::optional<uint32_t> stored, uint32_t deviceCount);

} // namespace orva::card
