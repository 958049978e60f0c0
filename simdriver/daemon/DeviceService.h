#pragma once

// What the daemon does its own way on each platform: where its folder is, how it stops, and the
// transport it serves the machine on (the device socket on POSIX, the named pipe on Windows).

#include "orva/platform/Registry.h"
#include "orva/sim/SimulatedMachine.h"

#include <filesystem>
#include <string>

namespace orva::simdaemon
{

// The folder of the device socket, the published device tree and the machine's hive, when no
// --device-dir is given.
std::filesystem::path defaultDeviceFolder();

// The registry the cards are recorded as installed in and their driver settings are read from:
// the files under ORVA_MACHINE_DIR, else beside the device (DIR/machine); on Windows without
// ORVA_MACHINE_DIR, the system's own, where SetupAPI and the options dialog find the cards.
platform::Registry& machineRegistry(const std::filesystem::path& dir);

// Why the folder may not be used (another user's, or open to others); empty when it may.
std::string deviceFolderProblem(const std::filesystem::path& dir);

// The device this daemon serves, for messages; and whether another driver answers there already.
std::string deviceName(const std::filesystem::path& dir);
bool deviceAnswers(const std::filesystem::path& dir);

// SIGTERM and SIGINT (console interrupts and closing on Windows) end the service; and room for
// every client. False when the process cannot be set up so.
bool prepareProcess();

// Serves the machine until the process is asked to stop; says "ready" once clients may connect.
// False with a message when the device cannot be served.
bool serve(sim::SimulatedMachine& machine, const std::filesystem::path& dir, std::string& error);

} // namespace orva::simdaemon
