/*
 * Saves adapter controls to XML and restores them against a scripted card, checking both the XML
 * and the requests that reach the device. The fixture fills in the card's values and then opens
 * the API. Where traffic matters, the log is cleared just before the measured step, so a list
 * built by hand or from the scripted values can be compared with that step alone. Later tests move
 * up to a scene of several adapters and its file on disk.
 */
#include "orva/scene/AdapterControlsScene.h"

#include "ScratchFolder.h"
#include "ScriptedDevice.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/scene/SceneFile.h"
#include "orva/scene/SceneFormat.h"
#include "orva/scene/ServedAdapters.h"

#include <cstring>
#include <gtest/gtest.h>

namespace orva::scene
{

using namespace orva::card;
namespace
{

using orva::testing::ScriptedDevice;

// A small card: LINE_OUT_1 (stereo) with play source 3 (stereo) and analog in 1 (mono), and the
// adapter line (mono).
class AdapterControlsSceneTest : public ::testing::Test
{
protected:
    AdapterControlsSceneTest()
    {
        // The scene stores this id in decimal, so 0x28 is the 40 in the hand-written scene further
        // down. The two ids must differ, or the wrong-card tests would find a match.
        device.addAdapter(0, 0x28);
        device.addAdapter(1, 0x33);
        set(lineControl(LINE_OUT_1, CONTROL_NUMCHANNELS), 2);
        set(lineControl(LINE_OUT_1, CONTROL_VOLUME, 0), static_cast<uint32_t>(-120));
        set(lineControl(LINE_OUT_1, CONTROL_VOLUME, 1), static_cast<uint32_t>(-960));
        set(lineControl(LINE_OUT_1, CONTROL_MUTE, 1), 1);
        set(pathControl(LINE_OUT_1, LINE_SRC_PLAY_3, CONTROL_NUMCHANNELS), 2);
        set(pathControl(LINE_OUT_1, LINE_SRC_PLAY_3, CONTROL_VOLUME, 0), 5);
        set(pathControl(LINE_OUT_1, LINE_SRC_PLAY_3, CONTROL_VOLUME, 1), 6);
        set(pathControl(LINE_OUT_1, LINE_SRC_PLAY_3, CONTROL_PEAKMETER, 0), 77); // not scene-writable
        set(pathControl(LINE_OUT_1, LINE_ANALOGIN_1, CONTROL_NUMCHANNELS), 1);
        set(pathControl(LINE_OUT_1, LINE_ANALOGIN_1, CONTROL_MUTE), 1);
        // A pair that exists but has no readable control gets no element.
        set(pathControl(LINE_OUT_1, LINE_DIGITALIN_2, CONTROL_NUMCHANNELS), 1);
        set(adapterControl(CONTROL_NUMCHANNELS), 1);
        set(adapterControl(CONTROL_CLOCKRATE_SELECT), 48000);
        set(adapterControl(CONTROL_MIXER_LOCK), 1);
        set(adapterControl(CONTROL_FIRMWAREREV), 9);
        api.Open();
    }

    // Values are raw 32-bit words: a level of -120 goes in as 0xFFFFFF88 and comes back out of the
    // XML as -120.
    void set(const ControlAddress& a, uint32_t v, int adapter = 0) { device.setValue(adapter, a, v); }

    juce::XmlElement save(int adapter = 0)
    {
        juce::XmlElement e(adapterTag);
        saveAdapterControls(api, adapter, e, &stats);
        return e;
    }

    // `api` is built from `device`, so `device` must be declared first and be destroyed last.
    ScriptedDevice device;
    CMixerAPI api{device};
    SceneWalkStats stats;
};

// A line with one channel gets no Channel attribute, as on the analog input; with two channels
// even channel 0 carries it. The output's mute has a value on channel 1 only, so channel 0 leaves
// no element. The meter, channel counts, firmware revision and mixer lock are scripted too, but
// stay out of the scene.
TEST_F(AdapterControlsSceneTest, SavesLinesPairsAndChannelsInVocabularyOrder)
{
    const juce::XmlElement e = save();
    EXPECT_EQ(e.getIntAttribute("Card", -1), 0);
    EXPECT_EQ(e.getIntAttribute("DeviceID"), 0x28);
    EXPECT_EQ(e.getStringAttribute("Name"), "1: Orva Tessel-e");
    ASSERT_EQ(e.getNumChildElements(), 2);

    const juce::XmlElement* out1 = e.getChildElement(0);
    EXPECT_EQ(out1->getTagName(), "LINE_OUT_1");
    EXPECT_EQ(out1->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()),
              "<LINE_OUT_1>"
              "<CONTROL_VOLUME Channel=\"0\" Value=\"-120\"/><CONTROL_VOLUME Channel=\"1\" Value=\"-960\"/>"
              "<CONTROL_MUTE Channel=\"1\" Value=\"1\"/>"
              "<LINE_SRC_PLAY_3><CONTROL_VOLUME Channel=\"0\" Value=\"5\"/>"
              "<CONTROL_VOLUME Channel=\"1\" Value=\"6\"/></LINE_SRC_PLAY_3>"
              "<LINE_ANALOGIN_1><CONTROL_MUTE Value=\"1\"/></LINE_ANALOGIN_1>"
              "</LINE_OUT_1>");
    const juce::XmlElement* adapterLine = e.getChildElement(1);
    EXPECT_EQ(adapterLine->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()),
              "<LINE_ADAPTER><CONTROL_CLOCKRATE_SELECT Value=\"48000\"/></LINE_ADAPTER>");
    EXPECT_EQ(e.getChildByName("CONTROL_NUMCHANNELS"), nullptr);
    EXPECT_EQ(e.toString().indexOf("NUMCHANNELS"), -1);
}

// Channel-count probes may go out ahead of the answers they depend on; every other read is one a
// plain one-by-one walk makes, in its order, so no read with a side effect is made early or twice.
TEST_F(AdapterControlsSceneTest, ReadsAheadOnlyChannelCountsAndEveryOtherReadInWalkOrder)
{
    device.clearLog();
    save();
    std::vector<ControlAddress> expected;
    // An empty result means that the card has no such line or pair, which is then passed over with
    // all its controls. The probe itself is not added to `expected`.
    const auto numChannels = [&](const ControlAddress& a) { return device.value(0, a); };
    // Channels run innermost: a stereo line is asked for channels 0 and 1 of one control before
    // the next control. Reads that the card will refuse belong here too, since a walk learns of
    // the refusal only by asking.
    const auto addControls = [&](uint16_t d, uint16_t s, uint32_t n)
    {
        for (int x = 1; x <= 268; ++x)
            if (isSceneWritable(x))
                for (uint32_t k = 0; k < n; ++k)
                    expected.push_back(pathControl(d, s, uint16_t(x), uint16_t(k)));
    };
    for (int d = 0; d <= 50; ++d)
    {
        if (const auto n = numChannels(lineControl(uint16_t(d), CONTROL_NUMCHANNELS)))
        {
            addControls(uint16_t(d), LINE_NO_SOURCE, *n);
            for (int s = 52; s <= 185; ++s)
                if (const auto pair = numChannels(pathControl(uint16_t(d), uint16_t(s), CONTROL_NUMCHANNELS)))
                    addControls(uint16_t(d), uint16_t(s), *pair);
        }
    }

    std::vector<ControlAddress> reads;
    size_t requests = 0;
    for (const ScriptedDevice::Request& r : device.requests)
    {
        if (r.code != IOCTL_MIXER_GET_CONTROL)
            continue;
        // Channel-count probes count towards the total that `stats` must report, but stay out of
        // the compared order below.
        ++requests;
        ControlRequest h;
        std::memcpy(&h, r.in.data(), sizeof(h));
        EXPECT_EQ(h.size, 4u);
        if (h.control != CONTROL_NUMCHANNELS)
            reads.push_back({h.destination, h.source, h.control, h.channel});
    }
    // Vector equality covers length and order, so a missing, repeated or early read fails here.
    EXPECT_TRUE(reads == expected);
    EXPECT_EQ(stats.requests, requests);
}

// The fixture's card is locked, and the saved scene has no lock element, so the restore adds the
// first write itself. The other seven are the saved elements: two volumes and a mute of the
// output, two volumes of the play source, the analog input's mute and the clock rate.
TEST_F(AdapterControlsSceneTest, RestoreClearsTheLockFirstThenWritesInFileOrder)
{
    juce::XmlElement e = save();
    device.clearLog();
    ASSERT_TRUE(restoreAdapterControls(api, 0, e));
    const std::vector<ScriptedDevice::Set> sets = device.sets();
    ASSERT_EQ(sets.size(), 8u);
    EXPECT_EQ(sets[0], (ScriptedDevice::Set{0, adapterControl(CONTROL_MIXER_LOCK), 0}));
    EXPECT_EQ(sets[1], (ScriptedDevice::Set{0, lineControl(LINE_OUT_1, CONTROL_VOLUME, 0), uint32_t(-120)}));
    EXPECT_EQ(sets[4],
              (ScriptedDevice::Set{0, pathControl(LINE_OUT_1, LINE_SRC_PLAY_3, CONTROL_VOLUME, 0), 5}));
    EXPECT_EQ(sets[6],
              (ScriptedDevice::Set{0, pathControl(LINE_OUT_1, LINE_ANALOGIN_1, CONTROL_MUTE, 0), 1}));
    EXPECT_EQ(sets[7], (ScriptedDevice::Set{0, adapterControl(CONTROL_CLOCKRATE_SELECT), 48000}));
}

// A missing Channel means 0 and a missing Value means 0, so the bare mute is still written.
// Channels outside 16 bits are dropped, not wrapped: 70000 would otherwise become 4464. Names
// match by exact case, an unknown line is skipped with its contents, and so are a destination
// nested in a source and a control directly under the adapter. Channels are not held against the
// card's own count: channel 3 of a pair that the card lacks is still sent.
TEST_F(AdapterControlsSceneTest, RestoreSkipsWhatTheVocabularyOrTheSceneSetDoesNotKnow)
{
    auto e = juce::parseXML(R"(<Adapter Card="0" DeviceID="40">
        <LINE_OUT_1>
          <CONTROL_NUMCHANNELS Value="8"/>
          <CONTROL_PEAKMETER Value="8"/>
          <control_volume Value="3"/>
          <CONTROL_VOLUME Channel="1" Value="-30"/>
          <CONTROL_MUTE/>
          <CONTROL_VOLUME Channel="70000" Value="4"/>
          <CONTROL_VOLUME Channel="-1" Value="4"/>
          <Bogus Value="1"/>
          <LINE_SRC_PLAY_0><CONTROL_VOLUME Value="-2147483648"/><LINE_OUT_2/><CONTROL_LEVELS Channel="3" Value="9"/></LINE_SRC_PLAY_0>
        </LINE_OUT_1>
        <LINE_NOPE><CONTROL_VOLUME Value="1"/></LINE_NOPE>
        <CONTROL_VOLUME Value="1"/>
      </Adapter>)");
    ASSERT_NE(e, nullptr);
    device.clearLog();
    ASSERT_TRUE(restoreAdapterControls(api, 0, *e));
    const std::vector<ScriptedDevice::Set> expected{
        {0, adapterControl(CONTROL_MIXER_LOCK), 0},
        {0, lineControl(LINE_OUT_1, CONTROL_VOLUME, 1), uint32_t(-30)},
        {0, lineControl(LINE_OUT_1, CONTROL_MUTE, 0), 0},
        {0, pathControl(LINE_OUT_1, LINE_SRC_PLAY_0, CONTROL_VOLUME, 0), 0x80000000u},
        {0, pathControl(LINE_OUT_1, LINE_SRC_PLAY_0, CONTROL_LEVELS, 3), 9},
    };
    EXPECT_EQ(device.sets(), expected);
}

// The identity check comes before any write, so a refused restore does not even clear the lock.
// The Vanta unit is refused although its id matches the element's, and an element without a
// DeviceID is refused as well.
TEST_F(AdapterControlsSceneTest, RestoreRefusesAnotherCardOrAVantaUnit)
{
    juce::XmlElement e = save(0);
    device.clearLog();
    EXPECT_FALSE(restoreAdapterControls(api, 1, e)); // a Sela-A in the Tessel-e's place
    device.addAdapter(2, 12564);
    juce::XmlElement vanta(adapterTag);
    vanta.setAttribute("DeviceID", 12564);
    EXPECT_FALSE(restoreAdapterControls(api, 2, vanta));
    juce::XmlElement none(adapterTag);
    EXPECT_FALSE(restoreAdapterControls(api, 0, none));
    EXPECT_TRUE(device.sets().empty());
}

// The refused volume comes ahead of the mute in the scene. The mute is set to 0 after the save, so
// reading 1 shows that the restore went on past the failure, and the result is still true.
TEST_F(AdapterControlsSceneTest, FailedWritesDoNotStopTheRestore)
{
    juce::XmlElement e = save();
    device.refuseSet(0, lineControl(LINE_OUT_1, CONTROL_VOLUME, 0));
    set(lineControl(LINE_OUT_1, CONTROL_MUTE, 1), 0);
    EXPECT_TRUE(restoreAdapterControls(api, 0, e));
    EXPECT_EQ(device.value(0, lineControl(LINE_OUT_1, CONTROL_MUTE, 1)), 1u);
}

// 0xFFFFFC40 is 2^32 - 960. The control is zeroed between save and restore, so the last check can
// pass only if the parsed text was written back.
TEST_F(AdapterControlsSceneTest, NegativeValuesSurviveAFileRoundTrip)
{
    set(lineControl(LINE_OUT_1, CONTROL_VOLUME, 0), 0xFFFFFC40u); // -960
    const juce::String text = save().toString();
    EXPECT_NE(text.indexOf("Value=\"-960\""), -1);
    set(lineControl(LINE_OUT_1, CONTROL_VOLUME, 0), 0);
    auto parsed = juce::parseXML(text);
    ASSERT_TRUE(restoreAdapterControls(api, 0, *parsed));
    EXPECT_EQ(device.value(0, lineControl(LINE_OUT_1, CONTROL_VOLUME, 0)), 0xFFFFFC40u);
}

TEST_F(AdapterControlsSceneTest, MachineSceneCoversServedAdaptersAndMatchesByCard)
{
    device.addAdapter(3, 0x24);  // legacy: no tab
    device.addAdapter(4, 12564); // Vanta: a tab only with the override
    // Labels count from 1 while adapter numbers count from 0, so adapter 1 is labelled "2:".
    const std::vector<ServedAdapter> served = servedAdapters(api, false);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[1].adapter, 1);
    EXPECT_EQ(served[1].label, "2: Orva Sela-A");
    EXPECT_EQ(servedAdapters(api, true).size(), 3u);

    juce::PropertySet settings;
    // Link masks are looked up by adapter number. The stored 4294967290 is 2^32 - 6 and appears as
    // -6 for adapter 1; adapter 0 has no entry and gets -1.
    settings.setValue("PlaysLinkState1", "4294967290");
    const std::unique_ptr<juce::XmlElement> root = saveMachineScene(api, served, &settings, nullptr);
    EXPECT_EQ(root->getStringAttribute("Version"), "2.00 Build 23i");
    ASSERT_EQ(root->getNumChildElements(), 2);
    EXPECT_EQ(root->getChildElement(0)->getAttributeName(0), "InputsLinkState");
    EXPECT_EQ(root->getChildElement(0)->getIntAttribute("PlaysLinkState"), -1);
    EXPECT_EQ(root->getChildElement(1)->getIntAttribute("PlaysLinkState"), -6);
    EXPECT_EQ(findAdapterElement(*root, 1), root->getChildElement(1));
    EXPECT_EQ(findAdapterElement(*root, 5), nullptr);

    device.clearLog();
    // Swapped "Card" attributes: each element goes to the adapter it names, and the device-id check
    // then keeps both cards unchanged.
    root->getChildElement(0)->setAttribute("Card", 1);
    root->getChildElement(1)->setAttribute("Card", 0);
    EXPECT_EQ(restoreMachineScene(api, served, *root, nullptr), 0);
    EXPECT_TRUE(device.sets().empty());
}

// A broken connection still yields a scene element, only an incomplete one. The refusal therefore
// has to come from `writeSavedScene`, which is given the API as well and must leave the file's
// bytes alone.
TEST_F(AdapterControlsSceneTest, ASaveDuringWhichTheDriverWentAwayLeavesTheOldSceneAsItWas)
{
    const std::vector<ServedAdapter> served = servedAdapters(api, false);
    const platform::testing::ScratchFolder scratch{"scenes"};
    const juce::File file = juce::File(scratch.path().string()).getChildFile("live.oms");
    std::string error;
    ASSERT_TRUE(writeSavedScene(api, *saveMachineScene(api, served, nullptr, nullptr), file, error)) << error;
    juce::MemoryBlock good;
    ASSERT_TRUE(file.loadFileAsData(good));

    // Measures how many requests one undisturbed save makes; the break points below are fractions
    // of that number.
    device.clearLog();
    saveMachineScene(api, served, nullptr, nullptr);
    const size_t requests = device.requests.size();
    // The break comes before the walk, in the probes, in the control reads, at the last request.
    for (const size_t at : {size_t{0}, size_t{1}, requests / 4, requests / 2, requests - 1})
    {
        SCOPED_TRACE(at);
        // The previous round left the channel broken, so it is mended before the next break point
        // is set.
        device.channelBroken = false;
        device.requestsBeforeBreak = at;
        const std::unique_ptr<juce::XmlElement> scene = saveMachineScene(api, served, nullptr, nullptr);
        error.clear();
        EXPECT_FALSE(writeSavedScene(api, *scene, file, error));
        EXPECT_NE(error.find("live.oms"), std::string::npos) << error;
        EXPECT_NE(error.find("closed the connection"), std::string::npos) << error;
        juce::MemoryBlock after;
        ASSERT_TRUE(file.loadFileAsData(after));
        EXPECT_EQ(after, good);
    }

    // A control the card does not answer on a sound channel is only left out.
    device.channelBroken = false;
    // With no break pending, the same API object must save again: earlier losses do not count
    // against a later walk.
    device.requestsBeforeBreak.reset();
    device.removeValue(0, lineControl(LINE_OUT_1, CONTROL_VOLUME, 0));
    EXPECT_TRUE(writeSavedScene(api, *saveMachineScene(api, served, nullptr, nullptr), file, error)) << error;
    EXPECT_LT(file.getSize(), static_cast<juce::int64>(good.getSize()));
}

} // namespace
} // namespace orva::scene
