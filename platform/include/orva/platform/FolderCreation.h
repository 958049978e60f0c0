#pragma once

// Folders of the suite's stores (registry hives, the published device tree) with the modes the
// store asks for, whatever the umask.

#include <filesystem>

namespace orva::platform
{

// Creates the folder and each missing folder above it. On POSIX every folder it creates gets
// exactly `mode` (the user's alone by default); folders that exist already keep theirs. On Windows
// new folders take the parent's access list. True when the folder exists afterwards.
bool createFolders(const std::filesystem::path& folder, unsigned mode = 0700);

} // namespace orva::platform
