// The legacy mixer's text scene of the legacy machine's largest card, saved and restored through the
// simulated driver's library.

#include "ServedMachine.h"
#include "orva/legacy/scenes/CMixerState.h"
#include "orva/mixerapi/CMixerAPI.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace
{

using namespace orva;

// Each benchmark serves the machine, opens the card with the most destinations and builds a
// CMixerState over it. Saving times the making of the text; restoring makes the text once and then
// times feeding it back to the same card. Messages are counted rather than shown, and the restore
// benchmark reads the count afterwards to tell whether the run was valid.
class QuietMessages final : public mixerapi::MessageBoxService
{
public:
    void show(const std::string&, const std::string&) override { ++shown; }
    int shown = 0;
};

// The served legacy machine with its card of the most destinations open.
struct LargestCard
{
    LargestCard() : served("legacy.json")
    {
        ::setenv("ORVA_DEVICE_DIR", served.folder().c_str(), 1);
        api = std::make_unique<mixerapi::CMixerAPI>();
        UINT largest = 0;
        DWORD most = 0;
        // Only a strictly larger count replaces the choice, so the lower device wins a tie: counts
        // of 4, 9 and 9 pick device 1. If no device answers with a destination, most stays 0 and
        // nothing is opened.
        for (UINT device = 0; device < api->GetNumDevs(); ++device)
        {
            MIXERCAPSA caps{};
            if (api->GetDevCaps(device, &caps, sizeof caps) == MMSYSERR_NOERROR && caps.cDestinations > most)
            {
                most = caps.cDestinations;
                largest = device;
            }
        }
        opened = most != 0 && api->Open(largest, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
    }
    ~LargestCard()
    {
        if (opened)
            api->Close();
    }
    // Declared first and so destroyed last: the server still runs while the destructor closes the
    // card.
    bench::Served served;
    std::unique_ptr<mixerapi::CMixerAPI> api;
    bool opened = false;
};

void BM_LegacySceneSave(benchmark::State& state)
{
    LargestCard card;
    if (!card.opened)
    {
        state.SkipWithError("the simulated driver's library serves no card");
        return;
    }
    QuietMessages messages;
    legacy::scenes::CMixerState scene({card.api.get()}, messages);
    size_t lines = 0;
    for (auto _ : state)
    {
        const std::string text = scene.SceneText();
        // Counting the newlines is part of the timed iteration, and the counter reports the last
        // save.
        lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_LegacySceneSave)->Unit(benchmark::kMillisecond);

void BM_LegacySceneRestore(benchmark::State& state)
{
    LargestCard card;
    if (!card.opened)
    {
        state.SkipWithError("the simulated driver's library serves no card");
        return;
    }
    QuietMessages messages;
    legacy::scenes::CMixerState scene({card.api.get()}, messages);
    // The text comes from the card's own present state, so the restore names a card that exists.
    const std::string text = scene.SceneText();
    for (auto _ : state)
        scene.RestoreText(text, "bench.oms");
    // The count adds up over all the iterations, so one message in any of them marks the whole run
    // as failed.
    if (messages.shown != 0)
        state.SkipWithError("the scene named a card that is not there");
}
BENCHMARK(BM_LegacySceneRestore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
