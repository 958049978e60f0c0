// The mixer's own costs through the simulated driver's socket: one poll tick of the shown adapter
// (clock rate and block), and saving and restoring the scene of each adapter of the default
// machine, with the number of driver requests each makes.

#include "orva/app/PollSchedule.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/platform/SocketDeviceFile.h"
#include "orva/scene/AdapterControlsScene.h"
#include "orva/scene/SceneFormat.h"
#include "orva/sim/DeviceServer.h"
#include "orva/sim/SimulatedMachine.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace
{

using namespace orva;

class DirOpener final : public platform::DeviceOpener
{
public:
    explicit DirOpener(std::filesystem::path p) : path(std::move(p)) {}
    std::unique_ptr<platform::DeviceFile> open(const std::wstring&) override
    {
        return platform::SocketDeviceFile::connect(path);
    }

private:
    std::filesystem::path path;
};

// The default machine, served on a thread for the whole run.
class Served
{
public:
    Served()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orva-bench-app-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        dir = pattern;
        const sim::MachineLoadResult loaded =
            sim::loadMachine(std::filesystem::path(ORVA_MACHINES_DIR) / "default.json");
        machine = std::make_unique<sim::SimulatedMachine>(*loaded.machine);
        server = std::make_unique<sim::DeviceServer>(*machine, dir / "O2Mixer0");
        std::string error;
        if (!server->listen(error) || ::pipe(stop) != 0)
            throw std::runtime_error(error);
        thread = std::thread([this] { server->run(stop[0]); });
        opener = std::make_unique<DirOpener>(dir / "O2Mixer0");
    }
    ~Served()
    {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(stop[1], &b, 1);
        thread.join();
        std::filesystem::remove_all(dir);
    }
    platform::DeviceOpener& deviceOpener() { return *opener; }

private:
    std::filesystem::path dir;
    std::unique_ptr<sim::SimulatedMachine> machine;
    std::unique_ptr<sim::DeviceServer> server;
    std::unique_ptr<DirOpener> opener;
    int stop[2] = {-1, -1};
    std::thread thread;
};

Served& served()
{
    static Served s;
    return s;
}

// One 16 ms tick: the clock-rate read and the block read, fast blocks with a slow one every 250 ms
// of simulated time.
void BM_PollTick(benchmark::State& state)
{
    CMixerAPI api(served().deviceOpener());
    if (api.Open() != 0)
    {
        state.SkipWithError("no driver");
        return;
    }
    SharedControlsBlock block;
    uint32_t now = 0;
    app::PollSchedule schedule(now);
    for (auto _ : state)
    {
        const app::PollResult result = app::pollAdapter(api, 0, schedule, now, block);
        benchmark::DoNotOptimize(result);
        now += app::pollPeriodMs;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PollTick)->UseRealTime();

void BM_SaveAdapterScene(benchmark::State& state)
{
    const int adapter = static_cast<int>(state.range(0));
    CMixerAPI api(served().deviceOpener());
    if (api.Open() != 0)
    {
        state.SkipWithError("no driver");
        return;
    }
    size_t requests = 0;
    int elements = 0;
    for (auto _ : state)
    {
        juce::XmlElement element(scene::adapterTag);
        scene::SceneWalkStats stats;
        scene::saveAdapterControls(api, adapter, element, &stats);
        requests = stats.requests;
        elements = element.getNumChildElements();
    }
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["lines"] = elements;
}
BENCHMARK(BM_SaveAdapterScene)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RestoreAdapterScene(benchmark::State& state)
{
    const int adapter = static_cast<int>(state.range(0));
    CMixerAPI api(served().deviceOpener());
    if (api.Open() != 0)
    {
        state.SkipWithError("no driver");
        return;
    }
    juce::XmlElement element(scene::adapterTag);
    scene::saveAdapterControls(api, adapter, element);
    size_t requests = 0;
    for (auto _ : state)
    {
        scene::SceneWalkStats stats;
        scene::restoreAdapterControls(api, adapter, element, &stats);
        requests = stats.requests;
    }
    state.counters["requests"] = static_cast<double>(requests);
}
BENCHMARK(BM_RestoreAdapterScene)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
