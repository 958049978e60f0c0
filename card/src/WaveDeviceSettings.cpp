#include "orva/card/WaveDeviceSettings.h"

#include <algorithm>

namespace orva::card
{

uint32_t takenDeviceCount(std::optional<uint32_t> stored)
{
    const uint32_t count = stored.value_or(defaultDeviceCount);
    return count == 24 || count == 32 ? count : defaultDeviceCount;
}

uint32_t takenWaveDevices(std::optional<uint32_t> stored, uint32_t deviceCount)
{
    return std::clamp<uint32_t>(stored.value_or(defaultWaveDevices), 1, waveDeviceLimit(deviceCount));
}

} // namespace orva::card
