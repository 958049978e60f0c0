// The legacy mixer's text scenes: a file applied to one card of the fake mixer library (an output
// with volume, mute and a monitor source of signed level; a record line with a source selector).
#include "FakeMixerLibraries.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/legacy/scenes/CMixerState.h"

#include <cstdlib>
#include <memory>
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
        FakeLine& out = addDestination(tessel, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out 1", "Output 1");
        addControl(tessel, out, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume", 0);
        addControl(tessel, out, MIXERCONTROL_CONTROLTYPE_MUTE, "Mute", "Mute");
        addControl(tessel, out, MIXERCONTROL_CONTROLTYPE_PEAKMETER, "Meter", "Meter", 0);
        FakeLine& monitor = addSource(out, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Mon 1", "Monitor 1");
        FakeControl& level =
            addControl(tessel, monitor, orva::card::levelFaderControlType, "Level", "Level", 0);
        level.record.Bounds.lMinimum = -960;
        level.record.Bounds.lMaximum = 120;
        FakeLine& record = addDestination(tessel, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Rec 1", "Record 1");
        addControl(tessel, record, MIXERCONTROL_CONTROLTYPE_MUX, "Source Left", "Source Left",
                   MIXERCONTROL_CONTROLF_UNIFORM, 4);
        // The binding counts the devices when it is made: after the card exists.
        api = std::make_unique<CMixerAPI>(loader, messageBox);
        if (api->Open(0, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
            std::abort();
    }

    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox messageBox;
    std::unique_ptr<CMixerAPI> api;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Card* card = new Card;
    card->driver.script().calls.clear();
    card->messageBox.shown.clear();
    orva::legacy::scenes::CMixerState state({card->api.get()}, card->messageBox);
    state.RestoreText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.scene");
    return 0;
}
