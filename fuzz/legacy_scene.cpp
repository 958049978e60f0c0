// The legacy mixer's text scenes: a file applied to one card of the fake mixer library (outputs
// with volume, mute and monitor sources of signed level; a record line with a source selector).
// The library counts its calls: an input that costs more than a few calls a line, as one that
// reads the card's lines again for each header would, is a finding; so is one that holds the user
// with more than five message boxes.
#include "FakeMixerLibraries.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/legacy/scenes/CMixerState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace orva::mixerapi;
using namespace orva::mixerapi::testing;

namespace
{

struct Card
{
    Card()
    {
        FakeDevice& tessel = addDevice(driver.script(), "Orva Tessel");
        // As many lines as a card has, so that reading them again costs what it does on a card.
        for (int output = 1; output <= outputs; ++output)
        {
            const std::string number = std::to_string(output);
            FakeLine& out = addDestination(tessel, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out " + number,
                                           "Output " + number);
            addControl(tessel, out, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume", 0);
            addControl(tessel, out, MIXERCONTROL_CONTROLTYPE_MUTE, "Mute", "Mute");
            addControl(tessel, out, MIXERCONTROL_CONTROLTYPE_PEAKMETER, "Meter", "Meter", 0);
            for (int source = 1; source <= 2; ++source)
            {
                const std::string name = std::to_string((output - 1) * 2 + source);
                FakeLine& monitor =
                    addSource(out, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Mon " + name, "Monitor " + name);
                FakeControl& level =
                    addControl(tessel, monitor, orva::card::levelFaderControlType, "Level", "Level", 0);
                level.record.Bounds.lMinimum = -960;
                level.record.Bounds.lMaximum = 120;
            }
        }
        FakeLine& record = addDestination(tessel, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Rec 1", "Record 1");
        addControl(tessel, record, MIXERCONTROL_CONTROLTYPE_MUX, "Source Left", "Source Left",
                   MIXERCONTROL_CONTROLF_UNIFORM, 4);
        // The binding counts the devices when it is made: after the card exists.
        api = std::make_unique<CMixerAPI>(loader, messageBox);
        if (api->Open(0, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
            std::abort();
    }

    static constexpr int outputs = 8;
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox messageBox;
    std::unique_ptr<CMixerAPI> api;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Card* card = new Card;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FakeMixerScript& script = card->driver.script();
    script.calls.clear();
    // The card's capabilities and every line once, then a few calls a line of the file (a control
    // line reads and writes a value, a header enumerates its line's controls).
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    script.callLimit = 2 + (Card::outputs * 3 + 1) + 3 * lines;
    card->messageBox.shown.clear();
    orva::legacy::scenes::CMixerState state({card->api.get()}, card->messageBox);
    state.RestoreText(text, "fuzz.scene");
    script.callLimit = 0;
    if (card->messageBox.shown.size() > 5)
    {
        std::fprintf(stderr, "%zu message boxes for one file\n", card->messageBox.shown.size());
        std::abort();
    }
    return 0;
}
