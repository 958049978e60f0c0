#include "orva/platform/FolderCreation.h"

#include "orva/platform/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>

namespace orva::platform
{

bool createFolders(const std::filesystem::path& folder, unsigned mode)
{
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        return true;
    const std::filesystem::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder && !createFolders(parent, mode))
        return false;
    // The umask only takes bits away from the mode, so the folder is never more open than asked,
    // not even for a moment; the fchmod gives back what it took. Opened without following a link
    // planted in its place.
    if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) == 0)
    {
        const UniqueFd made(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!made.valid() || ::fchmod(made.get(), static_cast<mode_t>(mode)) != 0)
            return false;
    }
    else if (errno != EEXIST)
        return false;
    return std::filesystem::is_directory(folder, ec);
}

} // namespace orva::platform
