#pragma once

// How orvactl reaches the driver: the mixer's own device channel, and the bare device file for
// the simulation requests.

#include "orva/driver/CMixerAPI.h"
#include "orva/platform/DeviceFile.h"

#include <memory>
#include <span>
#include <string>

namespace orvactl
{

struct Context;

// Points the device directory at the tool's --device-dir before anything opens the device.
void applyDeviceDir(const Context& context);

// An open channel, or null after printing why not.
std::unique_ptr<orva::CMixerAPI> openDriver(const Context& context);

// True, after saying so and setting the exit code, when the driver refused or dropped the channel:
// then the requests' failures say nothing about the cards.
bool channelFailed(const orva::CMixerAPI& api, Context& context);

// Sends one simulation request of little-endian words; false when refused or unreachable.
bool sendSimulationRequest(const Context& context, uint32_t code, std::span<const uint32_t> words);

} // namespace orvactl
