// The mixer's own costs through the simulated driver's socket: one poll tick of the shown adapter
// (clock rate and block), and saving and restoring the scene of each adapter of the default
// machine, with the number of driver requests each makes.

#include "ServedMachine.h"
#include "orva/app/PollSchedule.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/scene/AdapterControlsScene.h"
#include "orva/scene/SceneFormat.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace
{

using namespace orva;

using bench::Served;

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
    orva::card::SharedControlsBlock block;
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
