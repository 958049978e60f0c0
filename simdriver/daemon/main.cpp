// orva-simdriver: serves a simulated machine on the device socket until SIGTERM or SIGINT.

#include "orva/platform/DeviceDirectory.h"
#include "orva/platform/Registry.h"
#include "orva/platform/SocketDeviceFile.h"
#include "orva/sim/DeviceServer.h"
#include "orva/sim/DriverSettings.h"
#include "orva/sim/MachineDescription.h"
#include "orva/sim/MachineState.h"
#include "orva/sim/SimulatedMachine.h"
#include "orva/sim/SysfsTree.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

int stopPipe[2] = {-1, -1};

void requestStop(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Simulated driver of the Orva cards: serves the machine described in FILE."};
    std::string machineFile;
    std::string deviceDir;
    std::string stateFile;
    std::string sysfsDir;
    app.add_option("--machine", machineFile, "machine description (JSON)")->required();
    app.add_option("--device-dir", deviceDir, "folder of the device socket (default: the device directory)");
    app.add_option("--state", stateFile, "state file: stored configuration words and control values");
    app.add_option("--sysfs-root", sysfsDir, "folder of the published PCI device tree (default: DEVICE_DIR/sys)");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        app.exit(e);
        return 2;
    }

    const orva::sim::MachineLoadResult loaded = orva::sim::loadMachine(machineFile);
    if (!loaded.machine)
    {
        std::cerr << "orva-simdriver: " << loaded.error << "\n";
        return 2;
    }
    orva::sim::MachineState state;
    if (!stateFile.empty())
    {
        orva::sim::StateLoadResult kept = orva::sim::loadState(stateFile);
        if (!kept.state)
        {
            std::cerr << "orva-simdriver: " << kept.error << "\n";
            return 2;
        }
        state = std::move(*kept.state);
    }

    const std::filesystem::path dir =
        deviceDir.empty() ? orva::platform::deviceDirectory() : std::filesystem::path(deviceDir);
    std::error_code ec;
    if (std::filesystem::create_directories(dir, ec))
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    if (!std::filesystem::is_directory(dir))
    {
        std::cerr << "orva-simdriver: " << dir.string() << ": cannot create the device folder\n";
        return 1;
    }
    if (const std::string problem = orva::platform::deviceDirectoryProblem(dir); !problem.empty())
    {
        std::cerr << "orva-simdriver: " << problem << "\n";
        return 1;
    }
    const std::filesystem::path socket = dir / "O2Mixer0";
    if (orva::platform::SocketDeviceFile::connect(socket))
    {
        std::cerr << "orva-simdriver: another driver already serves " << socket.string() << "\n";
        return 1;
    }

    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    struct sigaction action
    {
    };
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Every connection may hold a few passed descriptors; the soft limit is often far below that.
    if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max)
    {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    // The machine's hive (ORVA_MACHINE_DIR, else beside the sockets): the cards are recorded as
    // installed there and their driver settings are read from it at every start.
    const char* machineDir = std::getenv("ORVA_MACHINE_DIR");
    orva::platform::FileRegistry registry(orva::platform::currentUserRegistryFolder(),
                                          (machineDir != nullptr && *machineDir != '\0' ? std::filesystem::path(machineDir)
                                                                                       : dir / "machine") /
                                              "registry");
    for (const orva::sim::AdapterDescription& card : loaded.machine->adapters)
        if (!orva::sim::recordInstallation(card, registry))
        {
            std::cerr << "orva-simdriver: the machine's registry may not be written; the cards are not "
                         "recorded as installed\n";
            break;
        }
    const std::filesystem::path sysfs = sysfsDir.empty() ? dir / "sys" : std::filesystem::path(sysfsDir);

    orva::sim::SimulatedMachine machine(std::move(*loaded.machine), std::move(state));
    machine.readDriverSettingsWith([&registry](const orva::sim::AdapterDescription& card)
                                   { return orva::sim::readDriverSettings(card, registry); });
    // The device tree shows the settings each card's driver took, and is published anew at a restart.
    auto publish = [&machine, &sysfs]
    {
        std::vector<std::pair<orva::sim::AdapterDescription, orva::sim::DriverSettings>> cards;
        for (int i = 0; i < 8; ++i)
            if (orva::sim::SimulatedAdapter* adapter = machine.adapter(i))
                cards.emplace_back(adapter->description(), machine.driverSettings(i));
        std::string failure;
        if (!orva::sim::publishSysfsTree(sysfs, cards, failure))
            std::cerr << "orva-simdriver: " << failure << "\n";
    };
    publish();
    machine.onRestarted(publish);
    if (!stateFile.empty())
        machine.onStored(
            [&machine, &stateFile]
            {
                std::string failure;
                if (!orva::sim::saveState(machine.state(), stateFile, failure))
                    std::cerr << "orva-simdriver: " << failure << "\n";
            });
    orva::sim::DeviceServer server(machine, socket);
    std::string error;
    if (!server.listen(error))
    {
        std::cerr << "orva-simdriver: " << error << "\n";
        return 1;
    }
    std::cout << "ready" << std::endl;

    server.run(stopPipe[0]);

    if (!stateFile.empty() && !orva::sim::saveState(machine.state(), stateFile, error))
    {
        std::cerr << "orva-simdriver: " << error << "\n";
        return 1;
    }
    return 0;
}
