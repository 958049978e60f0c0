// The driver options dialog's work without its window, over the simulated machine's published
// device tree and a registry hive in a temporary folder: listing the cards at start, loading a card,
// and one keystroke in the wave-device field (one atomic write of the settings).

#include "ScratchRegistry.h"
#include "SimulatedDriver.h"
#include "orva/options/DriverOptions.h"
#include "orva/platform/PciDeviceList.h"
#include "orva/platform/Registry.h"
#include "orva/sim/DriverSettings.h"
#include "orva/sim/MachineDescription.h"
#include "orva/sim/SysfsTree.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

namespace fs = std::filesystem;
using namespace orva;

// A machine description turned into what the dialog reads: a device tree under root / "sys" and a
// registry hive, both in a scratch folder.
struct PublishedMachine
{
    explicit PublishedMachine(const std::string& name) : scratch("bench-options-" + name)
    {
        std::vector<std::pair<sim::AdapterDescription, sim::DriverSettings>> cards;
        for (const sim::AdapterDescription& card : sim::testing::machineFromFile(name + ".json").adapters)
        {
            // The installation is recorded first, because the settings published with the card are
            // read back from the same registry.
            sim::recordInstallation(card, registry);
            cards.emplace_back(card, sim::readDriverSettings(card, registry));
        }
        std::string error;
        sim::publishSysfsTree(root / "sys", cards, error);
    }
    platform::testing::ScratchRegistry scratch;
    // Shorthands into scratch, which must stay declared above them: members are initialized in
    // order of declaration.
    const fs::path& root = scratch.root;
    platform::FileRegistry& registry = scratch.registry;
};

void ignoreMessage(const options::OptionsMessage&) {}

void BM_ListAndLoadTheFirstCard(benchmark::State& state, const char* machine)
{
    // Publishing stays outside the loop; opening the device list, making the dialog and
    // enumerating are what is timed.
    PublishedMachine published(machine);
    for (auto _ : state)
    {
        auto devices = platform::openSysfsPciDeviceList(published.root / "sys", published.registry);
        options::DriverOptions dialog(*devices, ignoreMessage);
        dialog.enumerate();
        benchmark::DoNotOptimize(dialog.lines().data());
    }
}
BENCHMARK_CAPTURE(BM_ListAndLoadTheFirstCard, default_machine, "default")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ListAndLoadTheFirstCard, legacy_machine, "legacy")->Unit(benchmark::kMicrosecond);

void BM_LoadACard(benchmark::State& state)
{
    PublishedMachine published("default");
    auto devices = platform::openSysfsPciDeviceList(published.root / "sys", published.registry);
    options::DriverOptions dialog(*devices, ignoreMessage);
    // The cards must be listed before one can be loaded by index, so this is done once, untimed.
    dialog.enumerate();
    int card = 0;
    for (auto _ : state)
    {
        dialog.load(card);
        // Goes round the cards so that successive loads differ when there are several; with 3
        // cards the order is 0, 1, 2, 0. At least one must be listed, or the remainder divides by
        // zero.
        card = (card + 1) % int(dialog.lines().size());
    }
}
BENCHMARK(BM_LoadACard)->Unit(benchmark::kMicrosecond);

void BM_WaveDeviceKeystroke(benchmark::State& state)
{
    PublishedMachine published("default");
    auto devices = platform::openSysfsPciDeviceList(published.root / "sys", published.registry);
    options::DriverOptions dialog(*devices, ignoreMessage);
    dialog.enumerate();
    int n = 1;
    for (auto _ : state)
    {
        dialog.waveTextChanged(std::to_string(n));
        // Steps through 1 to 15 and back to 1 (15 % 15 + 1), so each keystroke brings a text
        // unlike the last and there is a change to write.
        n = n % 15 + 1;
    }
}
BENCHMARK(BM_WaveDeviceKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
