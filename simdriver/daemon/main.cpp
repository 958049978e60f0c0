// orva-simdriver: serves a simulated machine on the device socket (a named pipe on Windows) until
// SIGTERM or SIGINT.

#include "DeviceService.h"
#include "orva/platform/FolderCreation.h"
#include "orva/platform/Registry.h"
#include "orva/sim/DriverSettings.h"
#include "orva/sim/MachineDescription.h"
#include "orva/sim/MachineState.h"
#include "orva/sim/SimulatedMachine.h"
#include "orva/sim/SysfsTree.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace platform = orva::platform;
namespace sim = orva::sim;
namespace simdaemon = orva::simdaemon;

constexpr int exitCannotServe = 1;
constexpr int exitBadInput = 2; // the command line, the machine file or the state file

struct Options
{
    std::string machineFile;
    std::string deviceDir;
    std::string stateFile;
    std::string sysfsDir;
};

void complain(const std::string& message)
{
    std::cerr << "orva-simdriver: " << message << "\n";
}

// The exit code when the program ends here: help asked for, or a bad command line.
std::optional<int> parseArguments(int argc, char** argv, Options& options)
{
    CLI::App app{"Simulated driver of the Orva cards: serves the machine described in FILE."};
    app.add_option("--machine", options.machineFile, "machine description (JSON)")->required();
    app.add_option("--device-dir", options.deviceDir,
                   "folder of the device socket, the device tree and the machine's hive (default: the device "
                   "directory)");
    app.add_option("--state", options.stateFile, "state file: stored configuration words and control values");
    app.add_option("--sysfs-root", options.sysfsDir,
                   "folder of the published PCI device tree (default: DEVICE_DIR/sys)");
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
        return exitBadInput;
    }
    return std::nullopt;
}

// The machine file and the state kept from before (none without --state); nothing after a message.
std::optional<std::pair<sim::MachineDescription, sim::MachineState>>
loadMachineAndState(const Options& options)
{
    sim::MachineLoadResult loaded = sim::loadMachine(options.machineFile);
    if (!loaded.machine)
    {
        complain(loaded.error);
        return std::nullopt;
    }
    sim::MachineState state;
    if (!options.stateFile.empty())
    {
        sim::StateLoadResult kept = sim::loadState(options.stateFile);
        if (!kept.state)
        {
            complain(kept.error);
            return std::nullopt;
        }
        state = std::move(*kept.state);
    }
    return std::pair{std::move(*loaded.machine), std::move(state)};
}

// Makes the device folder, the user's alone, and makes sure no other driver serves it already.
bool prepareDeviceFolder(const std::filesystem::path& dir)
{
    if (!platform::createFolders(dir))
    {
        complain(dir.string() + ": cannot create the device folder");
        return false;
    }
    if (const std::string problem = simdaemon::deviceFolderProblem(dir); !problem.empty())
    {
        complain(problem);
        return false;
    }
    if (simdaemon::deviceAnswers(dir))
    {
        complain("another driver already serves " + simdaemon::deviceName(dir));
        return false;
    }
    return true;
}

// The machine's hive: the cards are recorded as installed there and their driver settings are read
// from it at every start.
void recordInstallations(const sim::MachineDescription& description, platform::Registry& registry)
{
    for (const sim::AdapterDescription& card : description.adapters)
        if (!sim::recordInstallation(card, registry))
        {
            complain("the machine's registry may not be written; the cards are not recorded as installed");
            return;
        }
}

// The device tree shows the settings each card's driver took, and is published anew at a restart.
void publishDeviceTree(sim::SimulatedMachine& machine, const std::filesystem::path& sysfs)
{
    std::vector<std::pair<sim::AdapterDescription, sim::DriverSettings>> cards;
    for (int i = 0; i < 8; ++i)
        if (sim::SimulatedAdapter* adapter = machine.adapter(i))
            cards.emplace_back(adapter->description(), machine.driverSettings(i));
    std::string failure;
    if (!sim::publishSysfsTree(sysfs, cards, failure))
        complain(failure);
}

bool saveMachineState(const sim::SimulatedMachine& machine, const std::string& stateFile)
{
    std::string failure;
    if (sim::saveState(machine.state(), stateFile, failure))
        return true;
    complain(failure);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (const std::optional<int> exitCode = parseArguments(argc, argv, options))
        return *exitCode;
    auto loaded = loadMachineAndState(options);
    if (!loaded)
        return exitBadInput;

    const std::filesystem::path dir = options.deviceDir.empty() ? simdaemon::defaultDeviceFolder()
                                                                : std::filesystem::path(options.deviceDir);
    if (!prepareDeviceFolder(dir) || !simdaemon::prepareProcess())
        return exitCannotServe;
    platform::Registry& registry = simdaemon::machineRegistry(dir);
    recordInstallations(loaded->first, registry);
    const std::filesystem::path sysfs =
        options.sysfsDir.empty() ? dir / "sys" : std::filesystem::path(options.sysfsDir);

    sim::SimulatedMachine machine(std::move(loaded->first), std::move(loaded->second));
    machine.readDriverSettingsWith([&registry](const sim::AdapterDescription& card)
                                   { return sim::readDriverSettings(card, registry); });
    const auto publish = [&machine, &sysfs] { publishDeviceTree(machine, sysfs); };
    publish();
    machine.onRestarted(publish);
    if (!options.stateFile.empty())
        machine.onStored([&machine, &options] { saveMachineState(machine, options.stateFile); });

    std::string error;
    if (!simdaemon::serve(machine, dir, error))
    {
        complain(error);
        return exitCannotServe;
    }
    if (!options.stateFile.empty() && !saveMachineState(machine, options.stateFile))
        return exitCannotServe;
    return 0;
}
