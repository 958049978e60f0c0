// OMixer's 15 ms tick: every card's block read and the displays it feeds, through the binding and
// the fake driver library (the driver's own cost is left out), and the meters' level updates.

#include "FakeMixerLibraries.h"
#include "orva/card/ControlVocabulary.h"
#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/controls/VUMeter.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <deque>

namespace
{
using namespace orva;
using namespace orva::legacy;
using namespace orva::mixerapi::testing;

// The cheapest possible receiver: it keeps the first word it is handed, so the tick's cost is the
// document's and not the widget's. It needs at least one word per update.
struct CountingDisplay : PolledControl
{
    uint32_t last = 0;
    void pollUpdate(const uint32_t* words, size_t) override { last = words[0]; }
    void pollRead() override {}
};

// Stands in for the windows: every index gets the same view, which ignores what it is told and
// belongs to this object, so the caller must not delete it.
struct NoFrames : DocumentFrames
{
    struct View : DocumentView
    {
        void AddLine(const MIXERLINEA&, const MIXERLINEA*) override {}
        void OnMixerLineChange(DWORD) override {}
        void OnMixerControlChange(DWORD) override {}
        void OnRefresh() override {}
    } view;
    DocumentView* createView(int, const std::string&) override { return &view; }
    void finishView(int, bool) override {}
};

// Four cards, each with 16 record meters, 16 other meters, 32 overloads and the clock displays.
void BM_PollTickOfFourCards(benchmark::State& state)
{
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox boxes;
    for (int card = 0; card < 4; ++card)
    {
        FakeDevice& device = addDevice(driver.script(), "Orva Bench", 6);
        FakeLine& adapter =
            addDestination(device, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "Adapter", "Adapter", 1);
        for (uint16_t id :
             {orva::card::CONTROL_FAST_SHARED_CONTROLS, orva::card::CONTROL_SLOW_SHARED_CONTROLS})
        {
            FakeControl& block =
                addControl(device, adapter, MIXERCONTROL_CONTROLTYPE_CUSTOM, "Block", "Block");
            // The two blocks are alike but for this id, which is how a control of the custom type
            // says which block it is.
            block.record.Bounds.dwReserved[2] = id;
            block.value.assign(pollBlockSize, 0);
            const uint32_t flags = 2;
            // Bytes 8 to 11 of the otherwise zero block hold the flags word; memcpy writes it
            // without assuming that the byte buffer is aligned.
            std::memcpy(block.value.data() + 8, &flags, 4);
        }
        for (int d = 0; d < 4; ++d)
            addDestination(device, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out", "Out");
    }
    // A deque, because the documents keep the addresses of its elements and emplace_back on a
    // deque leaves earlier ones in place; a vector would move them as it grows. Each card adds 16
    // * 2 + 32 + 4 = 68 displays, 272 in all.
    std::deque<CountingDisplay> displays;
    std::vector<std::unique_ptr<CMixerDoc>> documents;
    for (UINT card = 0; card < 4; ++card)
    {
        auto document = std::make_unique<CMixerDoc>(std::make_unique<mixerapi::CMixerAPI>(loader, boxes));
        NoFrames frames;
        if (!document->OnOpenMixer({card, 0, 0, CALLBACK_NULL}, frames))
        {
            state.SkipWithError("a card did not open");
            return;
        }
        for (int i = 0; i < 16; ++i)
        {
            document->registerTimerControl(orva::card::CONTROL_PEAKMETER, true, &displays.emplace_back());
            document->registerTimerControl(orva::card::CONTROL_PEAKMETER, false, &displays.emplace_back());
        }
        for (int i = 0; i < 32; ++i)
            document->registerTimerControl(orva::card::CONTROL_OVERLOAD, false, &displays.emplace_back());
        for (uint16_t id : {orva::card::CONTROL_CLOCKSOURCE, orva::card::CONTROL_CLOCKRATE,
                            orva::card::CONTROL_TRUELOCK_STATUS, orva::card::CONTROL_DIGITALIN_STATUS})
            document->registerTimerControl(id, false, &displays.emplace_back());
        documents.push_back(std::move(document));
    }
    // The fake driver logs its calls. Room for 1048576 entries is taken before timing, and the
    // loop empties the log once it passes 524288, so that growing it does not disturb the measured
    // ticks.
    driver.script().calls.reserve(1 << 20);
    for (auto _ : state)
    {
        for (auto& document : documents)
            benchmark::DoNotOptimize(document->OnTimer());
        if (driver.script().calls.size() > (1 << 19))
            driver.script().calls.clear();
    }
}
BENCHMARK(BM_PollTickOfFourCards);

// 64 meters taking a new level each, as one tick of four cards does.
void BM_MeterLevelsOfOneTick(benchmark::State& state)
{
    // Declared before the meters, so that it is destroyed after them: JUCE components need the
    // toolkit alive for their whole life.
    juce::ScopedJuceInitialiser_GUI gui;
    std::vector<std::unique_ptr<VUMeter>> meters;
    for (int i = 0; i < 64; ++i)
    {
        meters.push_back(std::make_unique<VUMeter>());
        meters.back()->setSize(13, VUMeter::naturalHeight);
    }
    uint32_t level = 0;
    for (auto _ : state)
    {
        // A linear congruential step kept to 19 bits, so levels lie in 0 to 524287: from 0 it
        // gives 12345, then 267902. It runs through the whole range before repeating, so each tick
        // differs from the one before and a meter cannot skip the work as unchanged.
        level = (level * 1103515245u + 12345u) & 0x7FFFF;
        for (auto& meter : meters)
            meter->setLevel(level);
    }
}
BENCHMARK(BM_MeterLevelsOfOneTick);

} // namespace

BENCHMARK_MAIN();
