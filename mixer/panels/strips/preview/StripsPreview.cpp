// Renders the three strip sections of a 32-channel card, with moving meters, sends, mutes, a lit
// stream and an overload, into a PNG: a quick look at the strips without the simulated driver.
//   orva_strips_preview out.png

#include "ScriptedDevice.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/panels/strips/MonitorSourceInputs.h"
#include "orva/panels/strips/MonitorSourceOutputs.h"
#include "orva/panels/strips/MonitorSourcePlay.h"

#include <cmath>
#include <cstdio>

// Scripts the device's values first, opens the driver API on it, builds the three sections, feeds
// them 40 blocks the way a running poll would, then paints them into an in-memory image and
// encodes that. The order matters: the input section queries the card in its constructor, so the
// scripted values and Open() come before it, and the output section is given pointers to the other
// two. The exit code is 2 for a wrong argument count, 1 when opening or writing fails and 0 on
// success.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    using namespace orva;
    // Declared first so that it is destroyed last, after every component below.
    juce::ScopedJuceInitialiser_GUI juce;
    testing::ScriptedDevice device;
    CMixerAPI api(device);
    device.addAdapter(0, orva::card::device_ids::tesselE);
    device.setValue(0,
                    orva::card::pathControl(orva::card::LINE_OUT_1, orva::card::LINE_SRC_RECORD_15,
                                            orva::card::CONTROL_VOLUME),
                    0);
    device.setValue(0,
                    orva::card::pathControl(orva::card::LINE_OUT_1, orva::card::LINE_PLAY_0,
                                            orva::card::CONTROL_PEAKMETER),
                    0);
    device.setValue(0, orva::card::lineControl(orva::card::LINE_ZEPHRA, orva::card::CONTROL_DEVICEID),
                    orva::card::unit_ids::zephra16);
    device.setValue(0, orva::card::lineControl(orva::card::LINE_RECORD_0, orva::card::CONTROL_SAMPLE_FORMAT),
                    (1u << 20) | (1u << 19) | 0x0218);
    for (int i = 0; i < 32; ++i)
    {
        // Controls carry raw 32-bit values, so the negative volumes are cast; they run from -60 at
        // strips 0, 7 and 14 down to -120 at strip 6.
        const auto send = static_cast<uint32_t>(-60 - 10 * (i % 7));
        device.setValue(0,
                        orva::card::pathControl(orva::card::LINE_OUT_1, orva::card::lineSrcRecord(i / 2),
                                                orva::card::CONTROL_VOLUME, uint16_t(i & 1)),
                        send);
        // Strips 1, 5, 9 and so on get -300 here, so their two sends differ; for the other strips
        // both sends are equal.
        device.setValue(0,
                        orva::card::pathControl(orva::card::LINE_OUT_2, orva::card::lineSrcRecord(i / 2),
                                                orva::card::CONTROL_VOLUME, uint16_t(i & 1)),
                        static_cast<uint32_t>(i % 4 == 1 ? -300 : -60 - 10 * (i % 7)));
        device.setValue(0,
                        orva::card::pathControl(orva::card::LINE_OUT_1, orva::card::lineSrcPlay(i / 2),
                                                orva::card::CONTROL_VOLUME, uint16_t(i & 1)),
                        static_cast<uint32_t>(-120));
        device.setValue(0,
                        orva::card::pathControl(orva::card::LINE_OUT_2, orva::card::lineSrcPlay(i / 2),
                                                orva::card::CONTROL_VOLUME, uint16_t(i & 1)),
                        static_cast<uint32_t>(-120));
        device.setValue(0, orva::card::lineControl(orva::card::lineOut(i), orva::card::CONTROL_VOLUME),
                        static_cast<uint32_t>(-25 * (i % 5)));
    }
    device.setValue(0,
                    orva::card::pathControl(orva::card::LINE_OUT_1, orva::card::lineSrcRecord(3),
                                            orva::card::CONTROL_MUTE, 0),
                    1);
    device.setValue(0, orva::card::lineControl(orva::card::lineOut(9), orva::card::CONTROL_MUTE), 1);
    if (api.Open() != 0)
        return 1;

    juce::Component view;
    MonitorSourceInputs inputs(api, 0);
    MonitorSourcePlay plays(api, 0);
    // Built after the two sections it points to, so it is also destroyed before them.
    MonitorSourceOutputs outputs(api, 0, &inputs, &plays);
    view.addAndMakeVisible(inputs);
    view.addAndMakeVisible(plays);
    view.addAndMakeVisible(outputs);
    const int w = outputs.getWidth();
    inputs.setBounds(0, 0, w, inputs.getHeight());
    plays.setBounds(0, inputs.getHeight(), w, plays.getHeight());
    outputs.setBounds(0, inputs.getBottom() + plays.getHeight(), w, outputs.getHeight());
    view.setSize(w, outputs.getBottom());

    orva::card::SharedControlsBlock block;
    for (int tick = 0; tick < 40; ++tick)
    {
        // Ticks 0, 16 and 32 carry the status fields; on the others the input section does little
        // more than move its meters.
        block.setHasStatusFields(tick % 16 == 0);
        for (int i = 0; i < 32; ++i)
        {
            const double level = 0.5 + 0.5 * std::sin(0.4 * i + 0.05 * tick);
            // Spreads the level over 50 dB: 1 gives 501187 and 0 gives about 1585.
            const auto raw = static_cast<uint32_t>(501187.0 * std::pow(10.0, -50.0 * (1.0 - level) / 20.0));
            block.setRecordMeter(i, raw);
            block.setPlayMeter(i, raw / 3);
            block.setOutputMeter(i, raw / 2);
            block.setOutputOverload(i, i == 4 ? 1 : 0);
            block.setRecordSource(i, uint32_t(i));
        }
        inputs.updateFromBlock(block);
        plays.updateFromBlock(block);
        outputs.updateFromBlock(block);
    }
    // No block follows, so the picture shows the state after the last tick plus whatever this call
    // changes itself.
    outputs.selectOutputPair(2);

    juce::Image image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true, juce::SoftwareImageType());
    {
        // The scope ends the Graphics before the image is encoded.
        juce::Graphics g(image);
        g.fillAll(juce::Colour(0xff3a3a3a));
        view.paintEntireComponent(g, true);
    }
    juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    // FileOutputStream appends to an existing file, so an old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out) ? 0 : 1;
}
