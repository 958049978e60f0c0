#include "orva/platform/DeviceDirectory.h"

#include <cstdlib>
#include <unistd.h>

namespace orva::platform
{

std::filesystem::path deviceDirectory()
{
    if (const char* dir = std::getenv("ORVA_DEVICE_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
        return std::filesystem::path(runtime) / "orva";
    return "/tmp/orva-" + std::to_string(getuid());
}

std::optional<std::filesystem::path> devicePathForName(const std::wstring& name)
{
    static const std::wstring prefix = L"\\\\.\\O2Mixer";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::string number;
    for (size_t i = prefix.size(); i < name.size(); ++i)
    {
        if (name[i] < L'0' || name[i] > L'9' || number.size() >= 3)
            return std::nullopt;
        number += static_cast<char>(name[i]);
    }
    return deviceDirectory() / ("O2Mixer" + number);
}

} // namespace orva::platform
