// CPU time of the mixer view's poll for a 32-channel card: a fast tick (meters only) and a slow
// tick (meters, sources, sends, mutes, formats, volumes), and what painting costs. The device is
// the scripted one, so driver round trips are not part of the figures.

#include "ScriptedDevice.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/panels/strips/MonitorSourceInputs.h"
#include "orva/panels/strips/MonitorSourceOutputs.h"
#include "orva/panels/strips/MonitorSourcePlay.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace orva
{
namespace
{

struct View
{
    juce::ScopedJuceInitialiser_GUI juce;
    testing::ScriptedDevice device;
    CMixerAPI api{device};
    std::unique_ptr<MonitorSourceInputs> inputs;
    std::unique_ptr<MonitorSourcePlay> plays;
    std::unique_ptr<MonitorSourceOutputs> outputs;
    juce::Component root;
    SharedControlsBlock block;
    int tick = 0;

    View()
    {
        device.addAdapter(0, device_ids::tesselE);
        device.setValue(0, pathControl(LINE_OUT_1, LINE_SRC_RECORD_15, CONTROL_VOLUME), 0);
        device.setValue(0, pathControl(LINE_OUT_1, LINE_PLAY_0, CONTROL_PEAKMETER), 0);
        for (int i = 0; i < 32; ++i)
            for (uint16_t out : {LINE_OUT_1, LINE_OUT_2})
            {
                device.setValue(0, pathControl(out, lineSrcRecord(i / 2), CONTROL_VOLUME, uint16_t(i & 1)), 0);
                device.setValue(0, pathControl(out, lineSrcPlay(i / 2), CONTROL_VOLUME, uint16_t(i & 1)), 0);
                device.setValue(0, pathControl(out, lineSrcRecord(i / 2), CONTROL_MUTE, uint16_t(i & 1)), 0);
                device.setValue(0, pathControl(out, lineSrcPlay(i / 2), CONTROL_MUTE, uint16_t(i & 1)), 0);
            }
        api.Open();
        inputs = std::make_unique<MonitorSourceInputs>(api, 0);
        plays = std::make_unique<MonitorSourcePlay>(api, 0);
        outputs = std::make_unique<MonitorSourceOutputs>(api, 0, inputs.get(), plays.get());
        root.addAndMakeVisible(*inputs);
        root.addAndMakeVisible(*plays);
        root.addAndMakeVisible(*outputs);
        plays->setTopLeftPosition(0, inputs->getBottom());
        outputs->setTopLeftPosition(0, plays->getBottom());
        root.setSize(outputs->getWidth(), outputs->getBottom());
    }

    // Music-like meters: every channel moves on every tick.
    void next(bool slow)
    {
        ++tick;
        block.setHasStatusFields(slow);
        for (int i = 0; i < 32; ++i)
        {
            const double level = 0.5 + 0.5 * std::sin(0.37 * i + 0.21 * tick);
            const auto raw = static_cast<uint32_t>(501187.0 * std::pow(10.0, -54.0 * (1.0 - level) / 20.0));
            block.setRecordMeter(i, raw);
            block.setPlayMeter(i, raw / 2);
            block.setOutputMeter(i, raw / 3);
            block.setRecordSource(i, uint32_t((i + tick / 16) % 32));
        }
        if (slow)
        {
            // Something changed on the card since the last slow poll.
            const auto v = static_cast<uint32_t>(-10 * (tick % 40));
            device.setValue(0, lineControl(lineOut(tick % 32), CONTROL_VOLUME), v);
            device.setValue(0, pathControl(LINE_OUT_1, lineSrcRecord(tick % 16), CONTROL_VOLUME), v);
        }
    }

    void poll()
    {
        inputs->updateFromBlock(block);
        plays->updateFromBlock(block);
        outputs->updateFromBlock(block);
        if (device.requests.size() > 100000)
            device.clearLog();
    }
};

View& view()
{
    static View v;
    return v;
}

void FastTickMetersOnly(benchmark::State& state)
{
    View& v = view();
    for (auto _ : state)
    {
        v.next(false);
        v.poll();
    }
}
BENCHMARK(FastTickMetersOnly);

void SlowTickEverything(benchmark::State& state)
{
    View& v = view();
    for (auto _ : state)
    {
        v.next(true);
        v.poll();
    }
}
BENCHMARK(SlowTickEverything);

// Painting the 96 meters of a tick where every meter moved, each only in its changed band.
void PaintMovedMeterBands(benchmark::State& state)
{
    View& v = view();
    juce::Image image(juce::Image::ARGB, v.root.getWidth(), v.root.getHeight(), true);
    for (auto _ : state)
    {
        v.next(false);
        v.poll();
        juce::Graphics g(image);
        for (juce::Component* section : {static_cast<juce::Component*>(v.inputs.get()),
                                         static_cast<juce::Component*>(v.plays.get()),
                                         static_cast<juce::Component*>(v.outputs.get())})
            for (juce::Component* child : section->getChildren())
                if (auto* meter = dynamic_cast<LevelMeter*>(child))
                {
                    juce::Graphics::ScopedSaveState save(g);
                    g.setOrigin(section->getPosition() + meter->getPosition());
                    // The band a meter asks for is at most its whole height; painting it all is the bound.
                    g.reduceClipRegion(meter->getLocalBounds());
                    meter->paint(g);
                }
    }
}
BENCHMARK(PaintMovedMeterBands);

void PaintWholeView(benchmark::State& state)
{
    View& v = view();
    juce::Image image(juce::Image::ARGB, v.root.getWidth(), v.root.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        v.root.paintEntireComponent(g, true);
    }
}
BENCHMARK(PaintWholeView);

} // namespace
} // namespace orva

BENCHMARK_MAIN();
