#include "orva/platform/SystemRestart.h"

#include "orva/platform/ChildReaper.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace orva::platform
{

RestartOutcome restartComputer()
{
    const char* configured = std::getenv("ORVA_RESTART_COMMAND");
    const std::vector<std::string> arguments = splitCommandLine(configured != nullptr ? configured : "");
    if (arguments.empty())
        return {false, "No restart command is set (ORVA_RESTART_COMMAND), so the computer was not restarted. "
                       "Restart it yourself for the changes to take effect."};

    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (spawned != 0)
        return {false, "The restart command \"" + arguments[0] +
                           "\" could not be started: " + std::strerror(spawned)};
    const std::optional<int> ended = waitForChild(child);
    if (!ended)
        return {false, "The restart command \"" + arguments[0] + "\" was lost: " + std::strerror(errno)};
    const int status = *ended;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, "The restart command \"" + arguments[0] + "\" failed (status " +
                           std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status) + ")."};
    return {true, {}, true};
}

} // namespace orva::platform
