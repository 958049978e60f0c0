/*
 * Serves the simulated machine on a Unix domain socket in the device folder, the POSIX side of the
 * functions in DeviceService.h. Stopping goes through a pipe: the signal handler writes a byte to
 * one end and the server's run is given the other. prepareProcess has to come before serve,
 * because until then both ends are -1.
 */
#include "DeviceService.h"
#include "orva/platform/DeviceDirectory.h"
#include "orva/platform/Registry.h"
#include "orva/platform/SocketDeviceFile.h"
#include "orva/sim/DeviceServer.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <sys/resource.h>
#include <unistd.h>

namespace orva::simdaemon
{
namespace
{

int stopPipe[2] = {-1, -1};

// Runs inside a signal handler, where few calls are allowed; write is one of them. Its result can
// be ignored, since a full pipe already holds a request to stop.
void requestStop(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &byte, 1);
}

std::filesystem::path socketPath(const std::filesystem::path& dir)
{
    return dir / "O2Mixer0";
}

} // namespace

std::filesystem::path defaultDeviceFolder()
{
    return platform::deviceDirectory();
}

platform::Registry& machineRegistry(const std::filesystem::path& dir)
{
    const char* machineDir = std::getenv("ORVA_MACHINE_DIR");
    // The static is set up on the first call, so the environment and dir of that call decide for
    // the rest of the process. An empty ORVA_MACHINE_DIR counts as not set.
    static platform::FileRegistry registry(platform::currentUserRegistryFolder(),
                                           (machineDir != nullptr && *machineDir != '\0'
                                                ? std::filesystem::path(machineDir)
                                                : dir / "machine") /
                                               "registry");
    return registry;
}

std::string deviceFolderProblem(const std::filesystem::path& dir)
{
    return platform::deviceDirectoryProblem(dir);
}

std::string deviceName(const std::filesystem::path& dir)
{
    return socketPath(dir).string();
}

bool deviceAnswers(const std::filesystem::path& dir)
{
    // Asks by connecting, not by looking for the socket's file.
    return platform::SocketDeviceFile::connect(socketPath(dir)) != nullptr;
}

bool prepareProcess()
{
    // Non-blocking, so that the handler cannot hang on a full pipe. The pipe is made before the
    // handlers are installed, because they write to it.
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action
    {
    };
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Otherwise, writing to a client that has gone would end the daemon; now the write fails with
    // an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    // Every connection may hold a few passed descriptors; the soft limit is often far below that.
    if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max)
    {
        // Raising the soft limit to the hard one needs no privilege. It is an attempt only: if it
        // fails, the daemon runs on with the old limit.
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    return true;
}

bool serve(sim::SimulatedMachine& machine, const std::filesystem::path& dir, std::string& error)
{
    sim::DeviceServer server(machine, socketPath(dir));
    if (!server.listen(error))
        return false;
    // Printed after listen has succeeded, and endl flushes it, so a program waiting on the output
    // sees it at once.
    std::cout << "ready" << std::endl;
    server.run(stopPipe[0]);
    return true;
}

} // namespace orva::simdaemon
