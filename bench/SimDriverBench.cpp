// The simulated driver's costs: a 4-byte get and a 1200-byte block get through the socket via the
// mixer's device channel, beside a bare Unix-socket ping-pong of the same frame sizes; requests
// per second with one and five clients; and building one shared-controls block.

#include "PingPong.h"
#include "ServedMachine.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/platform/SocketDeviceFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

using namespace orva;

// Frame sizes on the wire: header plus record, both ways.
constexpr size_t wordRequestBytes = 12 + 20;
constexpr size_t wordReplyBytes = 8 + 20;
constexpr size_t blockRequestBytes = 12 + 1200;
constexpr size_t blockReplyBytes = 8 + 1200;

bench::Served& served()
{
    static bench::Served s;
    return s;
}

void BM_DriverGetWord(benchmark::State& state)
{
    CMixerAPI api(served().deviceOpener());
    if (api.Open() != 0)
    {
        state.SkipWithError("no driver");
        return;
    }
    uint32_t value = 0;
    for (auto _ : state)
    {
        api.GetControl(0, lineControl(LINE_OUT_1, CONTROL_VOLUME), value);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DriverGetWord)->Threads(1)->Threads(5)->UseRealTime();

void BM_DriverGetBlock(benchmark::State& state)
{
    CMixerAPI api(served().deviceOpener());
    if (api.Open() != 0)
    {
        state.SkipWithError("no driver");
        return;
    }
    SharedControlsBlock block;
    bool slow = false;
    for (auto _ : state)
    {
        api.GetSharedControls(0, slow, block);
        slow = !slow;
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DriverGetBlock)->Threads(1)->Threads(5)->UseRealTime();

void BM_BarePingPongWord(benchmark::State& state)
{
    bench::pingPong(state, wordRequestBytes, wordReplyBytes);
}
BENCHMARK(BM_BarePingPongWord)->UseRealTime();

void BM_BarePingPongBlock(benchmark::State& state)
{
    bench::pingPong(state, blockRequestBytes, blockReplyBytes);
}
BENCHMARK(BM_BarePingPongBlock)->UseRealTime();

void BM_BuildBlock(benchmark::State& state)
{
    const sim::MachineLoadResult loaded =
        sim::loadMachine(std::filesystem::path(ORVA_MACHINES_DIR) / "default.json");
    sim::SimulatedMachine machine(*loaded.machine);
    sim::SimulatedAdapter* adapter = machine.adapter(0); // the 32-channel Tessel-e-50
    SharedControlsBlock block;
    uint64_t now = 0;
    bool slow = false;
    for (auto _ : state)
    {
        now += 16'000'000; // one mixer tick later, so the signals advance every time
        adapter->sharedControls(slow, now, block);
        slow = !slow;
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_BuildBlock);

} // namespace

BENCHMARK_MAIN();
