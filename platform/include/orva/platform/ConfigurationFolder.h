#pragma once

// The current user's own folder for the suite's configuration files: $ORVA_CONFIG_HOME when set;
// else, on POSIX, $XDG_CONFIG_HOME/orva or ~/.config/orva, and on Windows the user's roaming
// application data folder's "Orva". Empty when the system names no such folder.

#include <filesystem>

namespace orva::platform
{

std::filesystem::path userConfigurationFolder();

} // namespace orva::platform
