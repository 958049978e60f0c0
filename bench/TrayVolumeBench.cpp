// A hot key's action from press to the controls written, against the simulated driver through the
// real driver library: each action loads the library, opens the mixer, steps or mutes two outputs
// and closes and unloads it again.

#include "ServedMachine.h"
#include "orva/platform/Registry.h"
#include "orva/tray/CMixer.h"
#include "orva/tray/HotKeySetStore.h"
#include "orva/tray/TrayVolume.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace
{

using namespace orva;

class NoHotKeys final : public platform::GlobalHotKeys
{
public:
    bool registerHotKey(int, uint32_t, uint32_t) override { return true; }
    bool unregisterHotKey(int) override { return true; }
    int eventDescriptor() const override { return -1; }
    void dispatchEvents() override {}
};

void runPresses(benchmark::State& state, int id)
{
    bench::Served served;
    ::setenv("ORVA_DEVICE_DIR", served.folder().c_str(), 1);
    const std::filesystem::path folder = served.folder() / "registry";
    platform::FileRegistry registry(folder / "user", folder / "machine");
    tray::HotKeySets sets{};
    sets[0].active = 1;
    sets[0].channels = 0b11;
    tray::saveHotKeySets(registry, sets);

    tray::CMixer mixer;
    if (tray::startupExitCode(mixer) != 0)
    {
        state.SkipWithError("the simulated driver's library serves no card");
        return;
    }
    tray::TrayVolume volume(mixer, registry);
    NoHotKeys keys;
    volume.start(keys);
    for (auto _ : state)
        if (volume.hotKeyPressed(id) != tray::ActionResult::Done)
        {
            state.SkipWithError("the mixer could not be opened");
            return;
        }
}

void BM_VolumeDownOnTwoOutputs(benchmark::State& state)
{
    runPresses(state, tray::hotKeyId(0, 2));
}
BENCHMARK(BM_VolumeDownOnTwoOutputs)->Unit(benchmark::kMillisecond);

void BM_MuteOnTwoOutputs(benchmark::State& state)
{
    runPresses(state, tray::hotKeyId(0, 3));
}
BENCHMARK(BM_MuteOnTwoOutputs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
