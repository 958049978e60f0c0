#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orva::platform
{

// Where the simulated driver publishes its device sockets: ORVA_DEVICE_DIR, else
// $XDG_RUNTIME_DIR/orva, else /tmp/orva-<uid>.
std::filesystem::path deviceDirectory();

// Why a device folder must not be trusted (not a folder, another user's, or writable by other
// users, any of which would let someone else put a socket of their own in the driver's place);
// empty when it is the user's own.
std::string deviceDirectoryProblem(const std::filesystem::path& dir);

// "\\.\O2Mixer3" -> "<device dir>/O2Mixer3"; any other name has no path.
std::optional<std::filesystem::path> devicePathForName(const std::wstring& name);

} // namespace orva::platform
