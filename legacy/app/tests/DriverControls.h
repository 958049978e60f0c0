#pragma once

#include "FakeMixerLibraries.h"

#include <string>

namespace orva::legacy
{

// A control of a fake card that carries the driver's own control id, where the driver's binding
// keeps it (the third reserved bound).
inline mixerapi::testing::FakeControl& addDriverControl(mixerapi::testing::FakeDevice& device,
                                                        mixerapi::testing::FakeLine& line, DWORD type,
                                                        uint16_t driverId, const std::string& name,
                                                        DWORD flags = MIXERCONTROL_CONTROLF_UNIFORM,
                                                        DWORD items = 0)
{
    mixerapi::testing::FakeControl& control = addControl(device, line, type, name, name, flags, items);
    control.record.Bounds.dwReserved[2] = driverId;
    return control;
}

} // namespace orva::legacy
