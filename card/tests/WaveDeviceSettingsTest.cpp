/*
 * Runs pairs of stored settings, absent ones included, through takenDeviceCount and
 * takenWaveDevices and compares what comes out.
 */
#include "orva/card/WaveDeviceSettings.h"

#include <gtest/gtest.h>
#include <vector>

using namespace orva::card;

// (stored DeviceCount, stored NumWaveDevices) -> what the driver takes.
TEST(WaveDeviceSettingsTest, StoredValuesOutsideTheDriversRangeTakeItsDefaults)
{
    struct Case
    {
        std::optional<uint32_t> deviceCount, waveDevices;
        uint32_t takenCount, takenWave;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, 16, 8},
        {16, 3, 16, 3},
        {24, 12, 24, 12},
        {24, 13, 24, 12},
        {32, 16, 32, 16},
        {20, 10, 16, 8},
        {48, 24, 16, 8},
        {0, std::nullopt, 16, 8},
        {1000, 0xFFFFFFFF, 16, 8},
        {0xFFFFFFFF, 500, 16, 8},
        {16, 0, 16, 1},
    };
    for (const Case& c : cases)
    {
        // The wave number is held to the count just taken, not to the stored one: a stored 20
        // becomes 16, so its 10 comes out as 8, while 13 under a valid 24 comes out as 12.
        const uint32_t count = takenDeviceCount(c.deviceCount);
        EXPECT_EQ(count, c.takenCount) << c.deviceCount.value_or(0);
        EXPECT_EQ(takenWaveDevices(c.waveDevices, count), c.takenWave)
            << c.deviceCount.value_or(0) << " / " << c.waveDevices.value_or(0);
    }
}
