/*
 * Picks the configuration folder from the environment: ORVA_CONFIG_HOME as it stands, else orva
 * under XDG_CONFIG_HOME, else .config/orva under HOME or the root; an empty variable counts as
 * unset.
 */
#include "orva/platform/ConfigurationFolder.h"

#include <cstdlib>

namespace orva::platform
{

std::filesystem::path userConfigurationFolder()
{
    if (const char* dir = std::getenv("ORVA_CONFIG_HOME"); dir != nullptr && *dir != '\0')
        return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "orva";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr && *home != '\0' ? home : "/") / ".config" / "orva";
}

} // namespace orva::platform
