#pragma once

// The binding the mixer-view commands share.

#include "Commands.h"
#include "orva/mixerapi/CMixerAPI.h"

#include <memory>
#include <optional>
#include <string>

namespace orvactl
{

// The binding with device N open (none: bound only), or null after saying why not (exit code set).
std::unique_ptr<orva::mixerapi::CMixerAPI> openMixer(Context& context, std::optional<UINT> device);
// A mixer device index, or none after saying why (exit code set).
std::optional<UINT> parseDevice(const std::string& argument, Context& context);

} // namespace orvactl
