// The legacy mixer's strips of the legacy machine's largest card through the simulated driver's
// library: every view built (lines read, controls made, laid out, first refresh), all of them
// painted once, and one poll tick handing the block to every registered widget. No display needed.

#include "ServedMachine.h"
#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/app/CMixerView.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>

namespace
{

using namespace orva;

// The machine starts at the first call and serves until the program exits, so all the cases share
// it.
bench::Served& served()
{
    static bench::Served machine("legacy.json");
    return machine;
}

// Picks the device with the most destinations. The comparison is strict, so the first of equals
// wins, and 0 is returned when no device reports any.
UINT largestDevice()
{
    ::setenv("ORVA_DEVICE_DIR", served().folder().c_str(), 1);
    // Made only after the environment names the served folder, which is where the library is to
    // look for devices.
    mixerapi::CMixerAPI probe;
    UINT largest = 0;
    DWORD most = 0;
    for (UINT device = 0; device < probe.GetNumDevs(); ++device)
    {
        MIXERCAPSA caps{};
        if (probe.GetDevCaps(device, &caps, sizeof caps) == MMSYSERR_NOERROR && caps.cDestinations > most)
        {
            most = caps.cDestinations;
            largest = device;
        }
    }
    return largest;
}

// Builds real views for a document and owns them by index. The document pointer must be set before
// the document opens, since createView dereferences it.
struct Views : legacy::DocumentFrames
{
    legacy::CMixerDoc* document = nullptr;
    std::map<int, std::unique_ptr<legacy::CMixerView>> made;
    legacy::DocumentView* createView(int index, const std::string&) override
    {
        auto& view = made[index] = std::make_unique<legacy::CMixerView>();
        view->attachDocument(*document, index);
        return view.get();
    }
    // The lines come first, because the natural size depends on the controls they create.
    void finishView(int index, bool extraWidth) override
    {
        made[index]->UpdateLines(extraWidth);
        made[index]->setSize(made[index]->naturalSize().getWidth(), made[index]->naturalSize().getHeight());
    }
};

// A card document with all its views built.
struct Card
{
    // Opening the document calls back into views, so its pointer is set first. The members' order
    // matters too: views is declared after document and so destroyed before it, while the document
    // its views are attached to still exists.
    explicit Card(UINT device) : document(std::make_unique<mixerapi::CMixerAPI>())
    {
        views.document = &document;
        opened = document.OnOpenMixer({device, 0, 0, CALLBACK_NULL}, views);
    }
    legacy::CMixerDoc document;
    Views views;
    bool opened = false;
};

// Counts the direct children of each view's canvas; components nested deeper are not included.
size_t widgetsOf(const Views& views)
{
    size_t count = 0;
    for (const auto& [index, view] : views.made)
        count += static_cast<size_t>(view->getViewedComponent()->getNumChildComponents());
    return count;
}

void BM_LegacyStripsBuildAllViews(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const UINT device = largestDevice();
    size_t widgets = 0;
    for (auto _ : state)
    {
        // The card is made and destroyed inside the loop, so the time covers tearing the views
        // down as well as building them.
        Card card(device);
        if (!card.opened)
        {
            state.SkipWithError("the card did not open");
            return;
        }
        widgets = widgetsOf(card.views);
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_LegacyStripsBuildAllViews)->Unit(benchmark::kMillisecond);

void BM_LegacyStripsPaintAllViews(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Card card(largestDevice());
    if (!card.opened)
    {
        state.SkipWithError("the card did not open");
        return;
    }
    // One iteration paints every view at scale 1 into a new image; reading a pixel keeps the
    // drawing from being optimized away.
    for (auto _ : state)
        for (const auto& [index, view] : card.views.made)
        {
            juce::Component* canvas = view->getViewedComponent();
            juce::Image drawn = canvas->createComponentSnapshot(canvas->getLocalBounds(), true, 1.0f);
            benchmark::DoNotOptimize(drawn.getPixelAt(0, 0));
        }
}
BENCHMARK(BM_LegacyStripsPaintAllViews)->Unit(benchmark::kMillisecond);

void BM_LegacyStripsPollTick(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Card card(largestDevice());
    if (!card.opened)
    {
        state.SkipWithError("the card did not open");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(card.document.OnTimer());
    // Reported beside the time, since a tick's cost grows with the number of widgets it may have
    // to update.
    state.counters["registered"] = static_cast<double>(card.document.registry().registeredCount());
}
BENCHMARK(BM_LegacyStripsPollTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
