#pragma once

// The driver's files as the about box names them, with their versions.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orva::platform
{

struct DriverFile
{
    std::string name;
    std::optional<std::string> version; // none when the file has no version information
};

// Windows: "OrvaWDM.Dll" and its file version. Elsewhere: the simulated driver's user-mode
// library "libOrvaWDM.so", whose version is the suffix of the file it resolves to
// (libOrvaWDM.so.1.2 -> "1.2"); no version while the library is not installed.
DriverFile driverLibrary();

// Windows: "OrvaWDM.Sys" ("OrvaV264.Sys" for a 32-bit process on 64-bit Windows) and its file
// version. Elsewhere: the simulated driver, "orva-simdriver", without version information.
DriverFile driverFile();

// The library as found in the first of these folders that holds it.
DriverFile driverLibraryIn(const std::vector<std::filesystem::path>& folders);

// "libOrvaWDM.so.1.2.3" -> "1.2.3"; nothing without a version suffix.
std::optional<std::string> sharedLibraryVersion(const std::string& fileName);

} // namespace orva::platform
