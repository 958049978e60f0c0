#pragma once

#include <filesystem>
#include <string>

namespace orva::tray
{

// Where OrvaMixer is installed: "<Program Files>\Orva Audio Systems\OrvaMixer.exe" on Windows,
// beside this program elsewhere.
std::filesystem::path mixerProgramPath();

// "<folder>\Orva Audio Systems\OrvaMixer.exe", with one backslash between the two parts.
std::string mixerPathUnderProgramFiles(const std::string& programFilesFolder);

} // namespace orva::tray
