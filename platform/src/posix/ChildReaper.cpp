#include "orva/platform/ChildReaper.h"

#include <cerrno>
#include <sys/wait.h>
#include <thread>

namespace orva::platform
{

std::optional<int> waitForChild(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
            return std::nullopt;
    }
    return status;
}

void reapWhenDone(pid_t child)
{
    std::thread([child] { waitForChild(child); }).detach();
}

} // namespace orva::platform
