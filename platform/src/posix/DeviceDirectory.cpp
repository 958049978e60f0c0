/*
 * Chooses the device folder from the environment or a per-user name under /tmp, tells why such a
 * folder must not be used, and maps device names to paths inside it.
 */
#include "orva/platform/DeviceDirectory.h"

#include <cstdlib>
#include <sys/stat.h>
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

std::string deviceDirectoryProblem(const std::filesystem::path& dir)
{
    struct stat info
    {
    };
    // lstat does not follow a link, so a symbolic link is turned down even when it points to a
    // folder.
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return dir.string() + ": the device folder is not a folder";
    if (info.st_uid != ::geteuid())
        return dir.string() + ": the device folder belongs to another user; not using it";
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return dir.string() + ": the device folder is writable by other users; not using it";
    return {};
}

std::optional<std::filesystem::path> devicePathForName(const std::wstring& name)
{
    static const std::wstring prefix = L"\\\\.\\O2Mixer";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::string number;
    for (size_t i = prefix.size(); i < name.size(); ++i)
    {
        // At most three digits pass and they are kept as text: a suffix of 12 gives O2Mixer12, 07
        // gives O2Mixer07, and 1234 or 1a gives no path.
        if (name[i] < L'0' || name[i] > L'9' || number.size() >= 3)
            return std::nullopt;
        number += static_cast<char>(name[i]);
    }
    return deviceDirectory() / ("O2Mixer" + number);
}

} // namespace orva::platform
