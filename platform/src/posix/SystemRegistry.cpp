#include "orva/platform/ConfigurationFolder.h"
#include "orva/platform/Registry.h"

#include <cstdlib>

namespace orva::platform
{
namespace fs = std::filesystem;
namespace
{

fs::path fromEnvironment(const char* variable, const fs::path& fallback)
{
    if (const char* dir = std::getenv(variable); dir != nullptr && *dir != '\0')
        return dir;
    return fallback;
}

} // namespace

fs::path currentUserRegistryFolder()
{
    return userConfigurationFolder() / "registry";
}

fs::path localMachineRegistryFolder()
{
    return fromEnvironment("ORVA_MACHINE_DIR", "/etc/orva") / "registry";
}

Registry& systemRegistry()
{
    static FileRegistry registry(currentUserRegistryFolder(), localMachineRegistryFolder());
    return registry;
}

} // namespace orva::platform
