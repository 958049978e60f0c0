// What the adapter panel costs per polled block: fast blocks (every 16 ms) and status blocks
// (every 250 ms), for the model alone and with the components.

#include "ScriptedDevice.h"
#include "orva/panels/adapter/Adapter.h"

#include <benchmark/benchmark.h>

namespace
{

using orva::card::SharedControlsBlock;

// Varies the block with the tick so that successive updates carry changes: the measured rate runs
// through 48000, 48001 and 48002, the lock status alternates and the eight ratios rise by one each
// time.
orva::card::SharedControlsBlock statusBlock(int tick)
{
    SharedControlsBlock b;
    b.setHasStatusFields(true);
    b.setMeasuredSampleRate(48000 + uint32_t(tick % 3));
    b.setExternalFrequency(44100);
    b.setTrueLockEnabled(1);
    b.setTrueLockStatus(tick % 2 ? 0x14 : 0x01);
    for (int n = 1; n <= 8; ++n)
        b.setDigitalInSrcRatio(n, 0x10000 + uint32_t(tick));
    return b;
}

struct Card
{
    // The adapter is known before anything queries it, but no control values are scripted, so
    // control reads fail in these runs.
    explicit Card(uint16_t id)
    {
        device.addAdapter(0, id);
        api.Open();
    }
    orva::testing::ScriptedDevice device;
    orva::CMixerAPI api{device};
};

void ModelStatusBlock(benchmark::State& state)
{
    Card card(48);
    orva::AdapterPanelModel model(card.api, 0);
    int tick = 0;
    // DoNotOptimize keeps the unused result from being optimised away. Building the block is part
    // of the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(model.update(statusBlock(++tick)));
}
BENCHMARK(ModelStatusBlock);

void PanelFastBlock(benchmark::State& state)
{
    // Declared first so that it is destroyed last: JUCE has to stay initialised for as long as the
    // panel exists.
    juce::ScopedJuceInitialiser_GUI gui;
    Card card(48);
    orva::Adapter panel(card.api, 0);
    // The same default block goes in every time, so after the first pass this measures updates
    // that bring nothing new.
    const orva::card::SharedControlsBlock fast;
    for (auto _ : state)
        panel.updateFromBlock(fast);
}
BENCHMARK(PanelFastBlock);

void PanelStatusBlock(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Card card(48);
    orva::Adapter panel(card.api, 0);
    int tick = 0;
    for (auto _ : state)
        panel.updateFromBlock(statusBlock(++tick));
}
BENCHMARK(PanelStatusBlock);

} // namespace

BENCHMARK_MAIN();
