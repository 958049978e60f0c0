/*
 * Lists the names under which a mixer library may be loaded, in the order to try them: the driver
 * library has fixed places, while for the other an environment variable comes before a registry
 * value, and the list is empty when neither names one.
 */
#include "orva/platform/MixerLibrary.h"

#include <cstdlib>
#include <filesystem>

namespace orva::platform
{
namespace
{

constexpr char driverLibraryName[] = "libOrvaWDM.so";

} // namespace

std::vector<std::string> mixerLibraryCandidates(MixerLibrary library, const Registry& registry)
{
    std::vector<std::string> names;
    if (library == MixerLibrary::Driver)
    {
        // A bare name lets the system loader search its own paths before the two places relative
        // to the program.
        names.emplace_back(driverLibraryName);
        std::error_code error;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error)
        {
            names.push_back((program.parent_path() / driverLibraryName).string());
            // For a program in /opt/orva/bin this is /opt/orva/lib.
            names.push_back((program.parent_path().parent_path() / "lib" / driverLibraryName).string());
        }
        return names;
    }
    if (const char* named = std::getenv(systemMixerLibraryVariable); named != nullptr && *named != '\0')
        names.emplace_back(named);
    else if (const auto value = registry.getString(RegistryRoot::LocalMachine, systemMixerLibraryKey,
                                                   systemMixerLibraryValue);
             value && !value->empty())
        names.push_back(*value);
    return names;
}

std::vector<std::string> mixerLibraryCandidates(MixerLibrary library)
{
    return mixerLibraryCandidates(library, systemRegistry());
}

} // namespace orva::platform
