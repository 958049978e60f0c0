// orva-simdriver: serves a simulated machine on the device socket (a named pipe on Windows) until
// SIGTERM or SIGINT.

#include "DeviceService.h"
#include "orva/platform/Registry.h"
#include "orva/sim/DriverSettings.h"
#include "orva/sim/MachineDescription.h"
#include "orva/sim/MachineState.h"
#include "orva/sim/SimulatedMachine.h"
#include "orva/sim/SysfsTree.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

// Reads the machine description and any stored state, claims the device folder, then serves the
// machine until serve returns. Everything that can refuse the start runs before the machine is
// built, so a bad file or a taken folder leaves no published tree behind. Exit code 2 means the
// command line, machine file or state file was unusable; 1 means the folder, process setup,
// serving or final save failed.
int main(int argc, char** argv)
{
    CLI::App app{"Simulated driver of the Orva cards: serves the machine described in FILE."};
    std::string machineFile;
    std::string deviceDir;
    std::string stateFile;
    std::string sysfsDir;
    app.add_option("--machine", machineFile, "machine description (JSON)")->required();
    app.add_option("--device-dir", deviceDir,
                   "folder of the device socket, the device tree and the machine's hive (default: the device "
                   "directory)");
    app.add_option("--state", stateFile, "state file: stored configuration words and control values");
    app.add_option("--sysfs-root", sysfsDir, "folder of the published PCI device tree (default: DEVICE_DIR/sys)");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise a request
        // for help would end with code 2.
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
        // An unreadable state ends the start here, which also keeps the saves further down from
        // overwriting that file with factory values.
        orva::sim::StateLoadResult kept = orva::sim::loadState(stateFile);
        if (!kept.state)
        {
            std::cerr << "orva-simdriver: " << kept.error << "\n";
            return 2;
        }
        state = std::move(*kept.state);
    }

    const std::filesystem::path dir =
        deviceDir.empty() ? orva::simdaemon::defaultDeviceFolder() : std::filesystem::path(deviceDir);
    std::error_code ec;
    // create_directories returns true only when it made the folder, so an existing folder keeps
    // its permissions and is judged by deviceFolderProblem instead. Errors left in ec are not
    // read; the is_directory test decides.
    if (std::filesystem::create_directories(dir, ec))
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    if (!std::filesystem::is_directory(dir))
    {
        std::cerr << "orva-simdriver: " << dir.string() << ": cannot create the device folder\n";
        return 1;
    }
    if (const std::string problem = orva::simdaemon::deviceFolderProblem(dir); !problem.empty())
    {
        std::cerr << "orva-simdriver: " << problem << "\n";
        return 1;
    }
    // Asked before anything is recorded or published, so a second start on the same folder leaves
    // the running driver's hive and tree alone.
    if (orva::simdaemon::deviceAnswers(dir))
    {
        std::cerr << "orva-simdriver: another driver already serves " << orva::simdaemon::deviceName(dir)
                  << "\n";
        return 1;
    }
    if (!orva::simdaemon::prepareProcess())
        return 1;

    // The machine's hive: the cards are recorded as installed there and their driver settings are
    // read from it at every start.
    orva::platform::Registry& registry = orva::simdaemon::machineRegistry(dir);
    for (const orva::sim::AdapterDescription& card : loaded.machine->adapters)
        if (!orva::sim::recordInstallation(card, registry))
        {
            std::cerr << "orva-simdriver: the machine's registry may not be written; the cards are not "
                         "recorded as installed\n";
            // One message is enough for all cards; the driver still starts and serves them.
            break;
        }
    // With --device-dir /tmp/orva and no --sysfs-root, the tree goes to /tmp/orva/sys.
    const std::filesystem::path sysfs = sysfsDir.empty() ? dir / "sys" : std::filesystem::path(sysfsDir);

    orva::sim::SimulatedMachine machine(std::move(*loaded.machine), std::move(state));
    // Set before the first publish, which writes out the settings obtained this way.
    machine.readDriverSettingsWith([&registry](const orva::sim::AdapterDescription& card)
                                   { return orva::sim::readDriverSettings(card, registry); });
    // The device tree shows the settings each card's driver took, and is published anew at a restart.
    auto publish = [&machine, &sysfs]
    {
        std::vector<std::pair<orva::sim::AdapterDescription, orva::sim::DriverSettings>> cards;
        // Adapter numbers run from 0 to 7; a number without a card yields null and is skipped.
        for (int i = 0; i < 8; ++i)
            if (orva::sim::SimulatedAdapter* adapter = machine.adapter(i))
                cards.emplace_back(adapter->description(), machine.driverSettings(i));
        std::string failure;
        if (!orva::sim::publishSysfsTree(sysfs, cards, failure))
            std::cerr << "orva-simdriver: " << failure << "\n";
    };
    // The first publication is made directly, before serve, so the tree is there when clients can
    // connect; the callback covers later restarts.
    publish();
    machine.onRestarted(publish);
    if (!stateFile.empty())
        machine.onStored(
            [&machine, &stateFile]
            {
                // A failed save while serving is only reported, and clients are still served.
                std::string failure;
                if (!orva::sim::saveState(machine.state(), stateFile, failure))
                    std::cerr << "orva-simdriver: " << failure << "\n";
            });
    std::string error;
    if (!orva::simdaemon::serve(machine, dir, error))
    {
        std::cerr << "orva-simdriver: " << error << "\n";
        return 1;
    }

    // Saves once more after serving ends; here a failure does change the exit code, since no later
    // save can make up for it.
    if (!stateFile.empty() && !orva::sim::saveState(machine.state(), stateFile, error))
    {
        std::cerr << "orva-simdriver: " << error << "\n";
        return 1;
    }
    return 0;
}
