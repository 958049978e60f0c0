/*
 * Serves the simulated machine on a named pipe, the Windows side of the functions in
 * DeviceService.h. prepareProcess must run before serve: it creates stopEvent, which the console
 * handler sets and the server's run waits on. The pipe's name does not depend on the folder, so
 * several functions ignore their dir argument.
 */
#ifdef _WIN32

#include "DeviceService.h"
#include "orva/platform/DevicePipe.h"
#include "orva/sim/PipeServer.h"

#include <windows.h>
#include <cstdlib>
#include <iostream>

namespace orva::simdaemon
{
namespace
{

HANDLE stopEvent = nullptr;

// Returning TRUE marks the event as handled, so on Ctrl+C the default handler does not end the
// process and serve can return normally.
BOOL WINAPI requestStop(DWORD)
{
    SetEvent(stopEvent);
    return TRUE;
}

// ORVA_DEVICE_PIPE_PREFIX, as the programs read it; the driver's own names without it.
std::wstring pipeName()
{
    return platform::devicePipePrefix().value_or(platform::pipeNamespace) + L"O2Mixer0";
}

} // namespace

std::filesystem::path defaultDeviceFolder()
{
    return std::filesystem::temp_directory_path() / "orva";
}

platform::Registry& machineRegistry(const std::filesystem::path& dir)
{
    const char* machineDir = std::getenv("ORVA_MACHINE_DIR");
    if (machineDir == nullptr || *machineDir == '\0')
        return platform::systemRegistry();
    // Built on the first call that gets here and kept, so a different dir in a later call has no
    // effect.
    static platform::FileRegistry registry(dir / "user", std::filesystem::path(machineDir) / "registry");
    return registry;
}

std::string deviceFolderProblem(const std::filesystem::path&)
{
    return {}; // a folder of the user's profile, closed to others by its own permissions
}

std::string deviceName(const std::filesystem::path&)
{
    const std::wstring name = pipeName();
    return std::string(name.begin(), name.end());
}

bool deviceAnswers(const std::filesystem::path&)
{
    const HANDLE pipe = CreateFileW(pipeName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe != INVALID_HANDLE_VALUE)
    {
        CloseHandle(pipe);
        return true;
    }
    // A busy pipe means that a server exists but its instances are taken, which still counts as an
    // answer.
    return GetLastError() == ERROR_PIPE_BUSY;
}

bool prepareProcess()
{
    // Manual reset: once set, the event stays set, so a stop requested before run starts waiting
    // is not lost. It exists before the handler is installed, so the handler finds a valid handle.
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return stopEvent != nullptr && SetConsoleCtrlHandler(requestStop, TRUE);
}

bool serve(sim::SimulatedMachine& machine, const std::filesystem::path&, std::string& error)
{
    sim::PipeServer server(machine, pipeName());
    if (!server.listen(error))
        return false;
    std::cout << "ready" << std::endl;
    server.run(stopEvent);
    return true;
}

} // namespace orva::simdaemon

#endif
