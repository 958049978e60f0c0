#include "orva/platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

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
    // Some handlers keep xdg-open waiting until they end; reap it aside so that nothing blocks and
    // no zombie is left.
    std::thread(
        [child]
        {
            int status = 0;
            waitpid(child, &status, 0);
        })
        .detach();
    return true;
}

} // namespace orva::platform
