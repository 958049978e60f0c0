// OMixer's frame on the legacy machine through the simulated driver's library: one 15 ms tick of
// every open card's poll, and the start-up from nothing to every window built and painted once.
// Needs a display (run it under Xvfb).

#include "ServedMachine.h"
#include "orva/legacy/app/CMainFrame.h"
#include "orva/legacy/app/CardModel.h"
#include "orva/platform/Registry.h"

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace
{

using namespace orva;

bench::Served& served()
{
    static bench::Served machine("legacy.json");
    return machine;
}

// The toolkit installs its handler of the display's errors only in a program of its own; the
// answers it expects to fail (a property a bare server lacks) would end the run otherwise.
int ignoreDisplayError(Display*, XErrorEvent*)
{
    return 0;
}

// The frame as the program makes it: a document per qualifying card, the main window shown.
struct Frame
{
    Frame()
    {
        XSetErrorHandler(ignoreDisplayError);
        ::setenv("ORVA_DEVICE_DIR", served().folder().c_str(), 1);
        ::setenv("ORVA_CONFIG_HOME", (served().folder() / "config").c_str(), 1);
        std::vector<UINT> devices;
        {
            mixerapi::CMixerAPI probe;
            devices = legacy::qualifyingDevices(probe);
        }
        profile = std::make_unique<legacy::Profile>(platform::systemRegistry(), "Orva", "Orva Mixer");
        frame = std::make_unique<legacy::CMainFrame>(*profile, platform::systemProgramLauncher(), [] {});
        for (UINT device : devices)
            frame->openCard(device);
        frame->setVisible(true);
    }
    ~Frame()
    {
        frame.reset();
        profile.reset();
    }
    std::unique_ptr<legacy::Profile> profile;
    std::unique_ptr<legacy::CMainFrame> frame;
};

void BM_LegacyFrameTick(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Frame made;
    if (made.frame->cardCount() == 0)
    {
        state.SkipWithError("no card opened");
        return;
    }
    for (auto _ : state)
        made.frame->pollCards();
    state.counters["cards"] = static_cast<double>(made.frame->cardCount());
}
BENCHMARK(BM_LegacyFrameTick)->Unit(benchmark::kMicrosecond);

// Built, shown, and every window drawn once into an image as the screen would draw it.
void BM_LegacyFrameStartUp(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    for (auto _ : state)
    {
        Frame made;
        juce::Image drawn = made.frame->createComponentSnapshot(made.frame->getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize(drawn.getPixelAt(0, 0));
    }
}
BENCHMARK(BM_LegacyFrameStartUp)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
