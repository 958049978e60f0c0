#include "orva/platform/LinkOpener.h"

#include "orva/platform/ChildReaper.h"

#include <spawn.h>

extern char** environ;

namespace orva::platform
{

bool openLink(const std::string& url)
{
    char program[] = "xdg-open";
    std::string link = url;
    char* argv[] = {program, link.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    // Some handlers keep xdg-open waiting until they end: nothing here waits for it.
    reapWhenDone(child);
    return true;
}

} // namespace orva::platform
