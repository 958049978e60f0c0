// The legacy mixer's monitor source pane on an OT-TB card, through the simulated driver's library:
// selecting a source (its controls found and read) and one fader move (both outputs' levels read,
// written and read back).

#include "ServedMachine.h"
#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/legacy/values/MonitorPane.h"
#include "orva/mixerapi/CMixerAPI.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace
{

using namespace orva;
using namespace orva::legacy;

// Both benchmarks open card 0 of a served machine and collect its monitor lines before timing
// starts. One then switches a pane back and forth between two sources; the other fixes one source
// and moves its fader between two positions. Message boxes are swallowed, so a run cannot stop to
// wait for an answer.
class QuietMessages final : public mixerapi::MessageBoxService
{
public:
    void show(const std::string&, const std::string&) override {}
};

struct OttbCard
{
    OttbCard() : served("ottb.json")
    {
        ::setenv("ORVA_DEVICE_DIR", served.folder().c_str(), 1);
        // The device folder is put in the environment before this, so that the variable is already
        // set when the library is loaded and the devices are counted.
        api = std::make_unique<mixerapi::CMixerAPI>(platform::systemMixerLibraryLoader(), messages);
        opened = api->GetNumDevs() > 0 && api->Open(0, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
        if (opened)
            lines = values::monitorViewLines(*api);
    }
    ~OttbCard()
    {
        if (opened)
            api->Close();
    }
    // The first record pair's source under the first output, or the second one.
    DWORD source(int which) const { return lines.at(1 + static_cast<size_t>(which)).source.dwLineID; }

    // Members are destroyed in reverse order, so api goes before the messages object it was given
    // and before the served machine behind it.
    bench::Served served;
    QuietMessages messages;
    std::unique_ptr<mixerapi::CMixerAPI> api;
    std::vector<values::MonitorViewLine> lines;
    bool opened = false;
};

void BM_MonitorSourceSelect(benchmark::State& state)
{
    OttbCard card;
    // Three lines are the minimum because source(1) reads lines.at(2).
    if (!card.opened || card.lines.size() < 3)
    {
        state.SkipWithError("the simulated driver's library serves no OT-TB card");
        return;
    }
    values::MonitorPane pane(*card.api, values::InputLabelFamily::tesselFamily);
    int which = 0;
    for (auto _ : state)
    {
        const auto lines = values::monitorSourceLines(card.lines, card.source(which), 8);
        benchmark::DoNotOptimize(pane.SetActiveControls(pane.controlsFor(*lines)));
        // The index runs 0, 1, 0, 1, so no iteration selects the source that is already active.
        which ^= 1;
    }
}
BENCHMARK(BM_MonitorSourceSelect)->Unit(benchmark::kMicrosecond);

void BM_MonitorFaderMove(benchmark::State& state)
{
    OttbCard card;
    if (!card.opened || card.lines.size() < 3)
    {
        state.SkipWithError("the simulated driver's library serves no OT-TB card");
        return;
    }
    values::MonitorPane pane(*card.api, values::InputLabelFamily::tesselFamily);
    // The source is selected once outside the loop, which leaves only the fader move in the
    // measured time.
    pane.SetActiveControls(pane.controlsFor(*values::monitorSourceLines(card.lines, card.source(0), 8)));
    int position = 100;
    for (auto _ : state)
    {
        pane.OnVScroll(0, scroll::thumbTrack, position, false);
        // The positions run 100, 80, 100, so each timed move differs from the one before it.
        position = position == 100 ? 80 : 100;
    }
}
BENCHMARK(BM_MonitorFaderMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
