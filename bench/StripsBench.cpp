// CPU time of the mixer view's poll for a 32-channel card: a fast tick (meters only) and a slow
// tick (meters, sources, sends, mutes, formats, volumes). Against the scripted device the figures
// are the sections' own work; against the simulated driver's default machine they add the device
// channel's side of every round trip through the socket (the driver itself runs on another thread
// and is not counted). Painting is measured apart: the meters of a tick, and the whole view.

#include "ScriptedDevice.h"
#include "ServedMachine.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/panels/strips/MonitorSourceInputs.h"
#include "orva/panels/strips/MonitorSourceOutputs.h"
#include "orva/panels/strips/MonitorSourcePlay.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{

using namespace orva;

void juceOnce()
{
    static juce::ScopedJuceInitialiser_GUI gui;
}

// The three sections of adapter 0 as one view, fed with music-like meters: every channel moves on
// every tick.
class View
{
public:
    explicit View(platform::DeviceOpener& opener) : api(opener)
    {
        juceOnce();
        api.Open();
        inputs = std::make_unique<MonitorSourceInputs>(api, 0);
        plays = std::make_unique<MonitorSourcePlay>(api, 0);
        outputs = std::make_unique<MonitorSourceOutputs>(api, 0, inputs.get(), plays.get());
        for (juce::Component* section : sections())
            root.addAndMakeVisible(*section);
        plays->setTopLeftPosition(0, inputs->getBottom());
        outputs->setTopLeftPosition(0, plays->getBottom());
        root.setSize(outputs->getWidth(), outputs->getBottom());
    }

    // `pace` slows the levels down: at 1 every meter moves on every tick, at 20 most stand still
    // between two ticks, as with the simulated driver's slow swells.
    void tick(bool slow, double pace = 1.0)
    {
        ++ticks;
        block.setHasStatusFields(slow);
        for (int i = 0; i < 32; ++i)
        {
            const double level = 0.5 + 0.5 * std::sin(0.37 * i + 0.21 * ticks / pace);
            const auto raw = static_cast<uint32_t>(501187.0 * std::pow(10.0, -54.0 * (1.0 - level) / 20.0));
            block.setRecordMeter(i, raw);
            block.setPlayMeter(i, raw / 2);
            block.setOutputMeter(i, raw / 3);
            block.setRecordSource(i, uint32_t((i + ticks / 16) % 32));
        }
        inputs->updateFromBlock(block);
        plays->updateFromBlock(block);
        outputs->updateFromBlock(block);
    }

    std::array<juce::Component*, 3> sections() { return {inputs.get(), plays.get(), outputs.get()}; }
    int stripCount() const { return inputs->stripCount(); }
    std::vector<LevelMeter*> meters()
    {
        std::vector<LevelMeter*> all;
        for (int i = 0; i < stripCount(); ++i)
        {
            all.push_back(inputs->meter(i));
            if (plays->meter(i) != nullptr)
                all.push_back(plays->meter(i));
            all.push_back(&outputs->meter(i));
        }
        return all;
    }

    CMixerAPI api;
    std::unique_ptr<MonitorSourceInputs> inputs;
    std::unique_ptr<MonitorSourcePlay> plays;
    std::unique_ptr<MonitorSourceOutputs> outputs;
    juce::Component root;

private:
    orva::card::SharedControlsBlock block;
    int ticks = 0;
};

// A 32-channel Tessel-e whose sends, mutes and volumes all answer.
testing::ScriptedDevice& scriptedCard()
{
    static testing::ScriptedDevice device = []
    {
        testing::ScriptedDevice d;
        d.addAdapter(0, orva::card::device_ids::tesselE);
        d.setValue(0,
                   orva::card::pathControl(orva::card::LINE_OUT_1, orva::card::LINE_SRC_RECORD_15,
                                           orva::card::CONTROL_VOLUME),
                   0);
        d.setValue(0,
                   orva::card::pathControl(orva::card::LINE_OUT_1, orva::card::LINE_PLAY_0,
                                           orva::card::CONTROL_PEAKMETER),
                   0);
        for (int i = 0; i < 32; ++i)
        {
            for (uint16_t out : {orva::card::LINE_OUT_1, orva::card::LINE_OUT_2})
                for (uint16_t control : {orva::card::CONTROL_VOLUME, orva::card::CONTROL_MUTE})
                {
                    d.setValue(0,
                               orva::card::pathControl(out, orva::card::lineSrcRecord(i / 2), control,
                                                       uint16_t(i & 1)),
                               0);
                    d.setValue(0,
                               orva::card::pathControl(out, orva::card::lineSrcPlay(i / 2), control,
                                                       uint16_t(i & 1)),
                               0);
                }
            d.setValue(0, orva::card::lineControl(orva::card::lineOut(i), orva::card::CONTROL_VOLUME), 0);
            d.setValue(0, orva::card::lineControl(orva::card::lineOut(i), orva::card::CONTROL_MUTE), 0);
        }
        return d;
    }();
    return device;
}

View& scriptedView()
{
    static View view(scriptedCard());
    return view;
}

View& simulatedView()
{
    static bench::Served served;
    static View view(served.deviceOpener());
    return view;
}

void runTicks(benchmark::State& state, View& view, bool slow)
{
    if (view.stripCount() != 32)
    {
        state.SkipWithError("not a 32-channel card");
        return;
    }
    for (auto _ : state)
    {
        view.tick(slow);
        // The scripted device logs every request; keep the log from growing without end.
        if (scriptedCard().requests.size() > 100000)
            scriptedCard().clearLog();
    }
}

void BM_FastTickScripted(benchmark::State& state)
{
    runTicks(state, scriptedView(), false);
}
void BM_SlowTickScripted(benchmark::State& state)
{
    runTicks(state, scriptedView(), true);
}
void BM_FastTickSimulatedDriver(benchmark::State& state)
{
    runTicks(state, simulatedView(), false);
}
void BM_SlowTickSimulatedDriver(benchmark::State& state)
{
    runTicks(state, simulatedView(), true);
}
BENCHMARK(BM_FastTickScripted);
BENCHMARK(BM_SlowTickScripted);
BENCHMARK(BM_FastTickSimulatedDriver);
BENCHMARK(BM_SlowTickSimulatedDriver);

// The 96 meters of a tick in which every meter moved, each painted whole: the bound of what the
// bands they ask for cost.
void BM_PaintMetersOfATick(benchmark::State& state)
{
    View& view = scriptedView();
    juce::Image image(juce::Image::ARGB, view.root.getWidth(), view.root.getHeight(), true,
                      juce::SoftwareImageType());
    for (auto _ : state)
    {
        view.tick(false);
        juce::Graphics g(image);
        for (LevelMeter* meter : view.meters())
        {
            const juce::Graphics::ScopedSaveState save(g);
            g.setOrigin(view.root.getLocalArea(meter, meter->getLocalBounds()).getPosition());
            g.reduceClipRegion(meter->getLocalBounds());
            meter->paint(g);
        }
    }
}
BENCHMARK(BM_PaintMetersOfATick);

// Collects the areas a view asks to repaint, as a window's peer does between two frames.
class RepaintCollector : public juce::CachedComponentImage
{
public:
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override { return false; }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.add(area);
        return false;
    }
    void releaseResources() override {}

    juce::RectangleList<int> areas;
};

// A frame as the window paints it: one poll of the view, then one paint of the whole tree clipped
// to the areas the poll asked for (the meters' peak markers move in that paint). The counters are
// the rectangles of a frame (one image copy to the screen each) and the pixels they cover.
void BM_FrameOfATick(benchmark::State& state)
{
    const auto pace = static_cast<double>(state.range(0));
    View& view = scriptedView();
    juce::Component window;
    auto* collector = new RepaintCollector();
    window.setCachedComponentImage(collector);
    window.setSize(view.root.getWidth(), view.root.getHeight());
    window.setVisible(true);
    window.addAndMakeVisible(view.root);
    juce::Image image(juce::Image::ARGB, view.root.getWidth(), view.root.getHeight(), true,
                      juce::SoftwareImageType());
    double rectangles = 0;
    double pixels = 0;
    for (auto _ : state)
    {
        view.tick(false, pace);
        for (const juce::Rectangle<int>& area : collector->areas)
            pixels += double(area.getWidth()) * area.getHeight();
        rectangles += collector->areas.getNumRectangles();
        juce::LowLevelGraphicsSoftwareRenderer renderer(image, {}, collector->areas);
        juce::Graphics g(renderer);
        view.root.paintEntireComponent(g, true);
        collector->areas.clear();
    }
    state.counters["rectangles"] = benchmark::Counter(rectangles, benchmark::Counter::kAvgIterations);
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    window.removeChildComponent(&view.root);
    window.setCachedComponentImage(nullptr);
}
BENCHMARK(BM_FrameOfATick)->ArgName("pace")->Arg(1)->Arg(20);

// Everything, as after the window was uncovered.
void BM_PaintWholeView(benchmark::State& state)
{
    View& view = scriptedView();
    juce::Image image(juce::Image::ARGB, view.root.getWidth(), view.root.getHeight(), true,
                      juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g(image);
        view.root.paintEntireComponent(g, true);
    }
}
BENCHMARK(BM_PaintWholeView);

} // namespace

BENCHMARK_MAIN();
