#pragma once

// Requests that steer the simulated machine, spoken over the same device channel as the driver's
// own. Their codes lie in 0x5E0000xx, far from the driver's device type 0x1D, so no driver request
// can be mistaken for one. Records are little-endian uint32 words; every request answers with no
// value bytes, status 0 on success.

#include <cstdint>

namespace orva::card::simulation
{

inline constexpr uint32_t first = 0x5E000001;

// (): rebuilds the machine as after a reboot, applying the stored configuration words.
inline constexpr uint32_t restart = 0x5E000001;
// (adapter, source, kind 0 silence / 1 tone / 2 noise, level in tenths of a dB as int32, movement in tenths).
inline constexpr uint32_t setInput = 0x5E000002;
// (count): the next `count` driver requests fail.
inline constexpr uint32_t failNext = 0x5E000003;
// (adapter or 0xFFFFFFFF for all, control, on 1 / off 0): every request for the control fails.
inline constexpr uint32_t failControl = 0x5E000004;
// (milliseconds): drops every connection and removes the device for that long.
inline constexpr uint32_t vanish = 0x5E000005;
// (adapter, fault 0 none / 1 stall / 2 error): how the adapter's next stores behave.
inline constexpr uint32_t storeFault = 0x5E000006;
// (adapter, 0 record / 1 play, pair): counts one dropout on the pair.
inline constexpr uint32_t dropout = 0x5E000007;
// (): removes every injected fault.
inline constexpr uint32_t clearFaults = 0x5E000008;
// (adapter, input 1-8, locked 0/1, rate in Hz): what a digital input receives.
inline constexpr uint32_t setDigitalInput = 0x5E000009;
// (adapter, 0 record / 1 play, pair, format word): the stream an application runs on the pair;
// 0 stops it.
inline constexpr uint32_t setStream = 0x5E00000A;

inline constexpr uint32_t last = 0x5E00000A;

inline constexpr uint32_t allAdapters = 0xFFFFFFFF;

constexpr bool isSimulationRequest(uint32_t code)
{
    return code >= first && code <= last;
}

} // namespace orva::card::simulation
