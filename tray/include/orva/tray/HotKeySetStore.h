#pragma once

#include "orva/platform/Registry.h"
#include "orva/tray/HotKeySet.h"

#include <string>

namespace orva::tray
{

inline constexpr const char* trayVolumeKey = "Software\\Orva\\TrayVolume";

// "Set 1" .. "Set 4".
std::string hotKeySetValueName(int set);

// The four sets of the current user; a missing key or value, or a value that does not fit, leaves
// its set zeroed (inactive, mixer 0, no channels, no keys).
HotKeySets loadHotKeySets(const platform::Registry& registry);

// Writes all four sets; false, with nothing written, when the key cannot be created.
bool saveHotKeySets(platform::Registry& registry, const HotKeySets& sets);

} // namespace orva::tray
