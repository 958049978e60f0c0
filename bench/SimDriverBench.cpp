// The simulated driver's costs: a 4-byte get and a 1200-byte block get through the socket via the
// mixer's device channel, beside a bare Unix-socket ping-pong of the same frame sizes; requests
// per second with one and five clients; and building one shared-controls block.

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

// A bare echo over a Unix socket pair: the same bytes each way as the driver's frames.
void pingPong(benchmark::State& state, size_t requestBytes, size_t replyBytes)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
    {
        state.SkipWithError("socketpair");
        return;
    }
    std::thread echo(
        [&]
        {
            std::vector<uint8_t> in(requestBytes), out(replyBytes, 0x5A);
            for (;;)
            {
                size_t got = 0;
                while (got < requestBytes)
                {
                    const ssize_t n = ::recv(fds[1], in.data() + got, requestBytes - got, 0);
                    if (n <= 0)
                        return;
                    got += size_t(n);
                }
                if (::send(fds[1], out.data(), out.size(), MSG_NOSIGNAL) != ssize_t(out.size()))
                    return;
            }
        });
    std::vector<uint8_t> request(requestBytes, 0xA5), reply(replyBytes);
    for (auto _ : state)
    {
        ::send(fds[0], request.data(), request.size(), MSG_NOSIGNAL);
        size_t got = 0;
        while (got < replyBytes)
        {
            const ssize_t n = ::recv(fds[0], reply.data() + got, replyBytes - got, 0);
            if (n <= 0)
                break;
            got += size_t(n);
        }
        benchmark::DoNotOptimize(reply.data());
    }
    ::shutdown(fds[0], SHUT_RDWR);
    echo.join();
    ::close(fds[0]);
    ::close(fds[1]);
    state.SetItemsProcessed(state.iterations());
}

void BM_BarePingPongWord(benchmark::State& state)
{
    pingPong(state, wordRequestBytes, wordReplyBytes);
}
BENCHMARK(BM_BarePingPongWord)->UseRealTime();

void BM_BarePingPongBlock(benchmark::State& state)
{
    pingPong(state, blockRequestBytes, blockReplyBytes);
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
