/*
 * Creates a folder with its missing parents; success means that a folder stands there afterwards,
 * even an older one.
 */
#include "orva/platform/FolderCreation.h"

#include <system_error>

namespace orva::platform
{

bool createFolders(const std::filesystem::path& folder, unsigned)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

} // namespace orva::platform
