/*
 * Finds the installed driver library and reads its version from its file name. driverLibrary
 * collects the folders to search, beside the program first, and driverLibraryIn stops at the first
 * one holding the library. An absent library and one without a version in its name give the same
 * result, a name with no version.
 */
#include "orva/platform/DriverFiles.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace orva::platform
{
namespace
{

constexpr char libraryName[] = "libOrvaWDM.so";

// Where the library would be found: beside the programs (and in the build's lib folder), then
// along the loader's paths.
std::vector<std::filesystem::path> librarySearchPath()
{
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
    {
        folders.push_back(program.parent_path());
        folders.push_back(program.parent_path().parent_path() / "lib");
    }
    if (const char* paths = std::getenv("LD_LIBRARY_PATH"); paths != nullptr)
    {
        std::string list = paths;
        size_t start = 0;
        while (start <= list.size())
        {
            // The last entry has no colon after it, so its end is the list's length and the next
            // start lies past it, ending the loop; /a::/b adds /a and /b.
            const size_t end = std::min(list.find(':', start), list.size());
            if (end > start)
                folders.emplace_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const char* folder :
         {"/usr/local/lib", "/usr/lib", "/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu"})
        folders.emplace_back(folder);
    return folders;
}

} // namespace

std::optional<std::string> sharedLibraryVersion(const std::string& fileName)
{
    const size_t so = fileName.rfind(".so.");
    // libOrvaWDM.so.1.2 yields 1.2, while a name ending in .so. yields nothing.
    if (so == std::string::npos || so + 4 >= fileName.size())
        return std::nullopt;
    return fileName.substr(so + 4);
}

DriverFile driverLibrary()
{
    return driverLibraryIn(librarySearchPath());
}

DriverFile driverLibraryIn(const std::vector<std::filesystem::path>& folders)
{
    for (const std::filesystem::path& folder : folders)
    {
        std::error_code error;
        const std::filesystem::path candidate = folder / libraryName;
        if (!std::filesystem::exists(candidate, error))
            continue;
        // Links are followed to the real file, whose name can carry the version that the plain .so
        // name lacks.
        const std::filesystem::path resolved = std::filesystem::canonical(candidate, error);
        return {libraryName, error ? std::nullopt : sharedLibraryVersion(resolved.filename().string())};
    }
    return {libraryName, std::nullopt};
}

DriverFile driverFile()
{
    return {"orva-simdriver", std::nullopt};
}

} // namespace orva::platform
