#include "SimulatedDriver.h"
#include "orva/card/SimulationRequests.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"

#include <gtest/gtest.h>

namespace orva::sim
{

using namespace orva::card;
namespace
{

using testing::MachineOpener;

// One machine reached through the mixer's own device channel, in-process.
class CardModelTest : public ::testing::Test
{
protected:
    // The assertion at the end leaves only this function, so after a failed Open() the failure is
    // recorded and the calling test still runs on.
    void use(MachineDescription description)
    {
        machine = std::make_unique<SimulatedMachine>(std::move(description));
        opener = std::make_unique<MachineOpener>(*machine);
        api = std::make_unique<CMixerAPI>(*opener);
        ASSERT_EQ(api->Open(), 0);
    }
    void use(const std::string& json) { use(testing::machineFromJson(json)); }

    // Tells whether the read succeeds and drops the value, which makes it the test for whether a
    // control exists or is being failed.
    bool readable(int adapter, ControlAddress a)
    {
        uint32_t v = 0;
        return api->GetControl(adapter, a, v) == 0;
    }
    // Levels are signed, so the word is converted: 0xFFFFFC40 comes back as -960. No success flag
    // is returned, so a test that cares about refusal asks readable().
    int32_t value(int adapter, ControlAddress a) { return static_cast<int32_t>(api->GetValue(adapter, a)); }
    bool set(int adapter, ControlAddress a, int32_t v)
    {
        return api->SetControl(adapter, a, uint32_t(v)) == 0;
    }

    // Members are destroyed from the last to the first, so the API goes before the opener it was
    // given, and the opener before the machine it refers to.
    std::unique_ptr<SimulatedMachine> machine;
    std::unique_ptr<MachineOpener> opener;
    std::unique_ptr<CMixerAPI> api;
};

TEST_F(CardModelTest, ChannelModeProbingFindsEveryMode)
{
    for (const int mode : {2, 4, 8, 16, 24, 32})
    {
        // The mode is written into the description and must come back from GetChannelMode(), which
        // gets nothing but the API and the adapter index to find it with.
        use(R"({"adapters":[{"index":0,"deviceId":48,"firmwareRevision":16,"channelMode":)" +
            std::to_string(mode) + "}]}");
        EXPECT_EQ(GetChannelMode(*api, 0), mode);
    }
}

TEST_F(CardModelTest, ChannelModeIsLimitedByTheModel)
{
    // Both cards ask for 32 channels and get what their model can do, so the two answers differ
    // although the request is the same.
    use(R"({"adapters":[{"index":0,"deviceId":52,"channelMode":32},{"index":1,"deviceId":51,"channelMode":32}]})");
    EXPECT_EQ(GetChannelMode(*api, 0), 4);
    EXPECT_EQ(GetChannelMode(*api, 1), 8);
}

TEST_F(CardModelTest, NumChannelsAnswersExactlyTheLinesThatExist)
{
    use(R"({"adapters":[{"index":0,"deviceId":40,"firmwareRevision":16,"channelMode":16}]})");
    struct Case
    {
        ControlAddress address;
        int channels; // -1: the line or pair does not exist
    };
    // With 16 channels there are outputs 1 to 16 and pairs 0 to 7, so neighbouring rows try the
    // last line that exists and the first that does not. An output counts as 1 channel and a pair
    // as 2. A play line is reached through LINE_OUT_1: LINE_PLAY_7 answers there, while
    // LINE_PLAY_0 under LINE_OUT_2 does not.
    const Case cases[] = {
        {lineControl(LINE_OUT_16, CONTROL_NUMCHANNELS), 1},
        {lineControl(LINE_OUT_17, CONTROL_NUMCHANNELS), -1},
        {lineControl(LINE_RECORD_7, CONTROL_NUMCHANNELS), 2},
        {lineControl(LINE_RECORD_8, CONTROL_NUMCHANNELS), -1},
        {pathControl(LINE_OUT_1, LINE_SRC_RECORD_7, CONTROL_NUMCHANNELS), 2},
        {pathControl(LINE_OUT_1, LINE_SRC_RECORD_8, CONTROL_NUMCHANNELS), -1},
        {pathControl(LINE_OUT_16, LINE_SRC_PLAY_7, CONTROL_NUMCHANNELS), 2},
        {pathControl(LINE_OUT_1, LINE_PLAY_7, CONTROL_NUMCHANNELS), 2},
        {pathControl(LINE_OUT_2, LINE_PLAY_0, CONTROL_NUMCHANNELS), -1},
        {lineControl(LINE_ADAPTER, CONTROL_NUMCHANNELS), 1},
        {lineControl(LINE_OLINK, CONTROL_NUMCHANNELS), 1},
        {lineControl(LINE_ZEPHRA, CONTROL_NUMCHANNELS), -1},
        {lineControl(LINE_ANALOGIN_1, CONTROL_NUMCHANNELS), -1},
    };
    for (const Case& c : cases)
    {
        uint32_t v = 0;
        // Success and channel count are checked apart, because v means nothing after a refused
        // read.
        const bool ok = api->GetControl(0, c.address, v) == 0;
        EXPECT_EQ(ok, c.channels >= 0) << c.address.destination << "/" << c.address.source;
        if (ok)
        {
            EXPECT_EQ(int(v), c.channels) << c.address.destination << "/" << c.address.source;
        }
    }
}

TEST_F(CardModelTest, ControlsExistOnlyWhereTheModelHasThem)
{
    use(testing::machineFromFile("default.json"));
    // A send is stereo: channel 2 does not exist.
    EXPECT_TRUE(readable(0, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1)));
    EXPECT_FALSE(readable(0, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 2)));
    // An output has no source selection; a record line has no volume.
    EXPECT_FALSE(readable(0, lineControl(LINE_OUT_1, CONTROL_SOURCE_LEFT)));
    EXPECT_FALSE(readable(0, lineControl(LINE_RECORD_0, CONTROL_VOLUME)));
    // Sela-A: two analog pairs with trims, the third pair not.
    EXPECT_TRUE(readable(1, adapterControl(CONTROL_AIN34_TRIM)));
    EXPECT_FALSE(readable(1, adapterControl(CONTROL_AIN56_TRIM)));
    EXPECT_FALSE(readable(1, lineControl(LINE_ZEPHRA, CONTROL_DEVICEID)));
    // The OLink port answers on the Tessel-e family only.
    EXPECT_EQ(value(0, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID)), 1);
    EXPECT_FALSE(readable(2, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID)));
    // Zephra 8 over Thunderbolt: trims for 8 channels.
    EXPECT_TRUE(readable(2, lineControl(LINE_ZEPHRA, CONTROL_TRIM_AIN_5_8)));
    EXPECT_FALSE(readable(2, lineControl(LINE_ZEPHRA, CONTROL_TRIM_AIN_9_12)));
    // SRC rows only on the SRC and -50 models.
    EXPECT_TRUE(readable(0, adapterControl(CONTROL_DIO8_SRC_MODE)));
    EXPECT_FALSE(readable(1, adapterControl(CONTROL_DIO1_SRC_MODE)));
    // Shared blocks are read whole, never as one word.
    EXPECT_FALSE(readable(0, adapterControl(CONTROL_SLOW_SHARED_CONTROLS)));
    // Nothing answers for an adapter that is not there.
    EXPECT_FALSE(readable(6, adapterControl(CONTROL_DEVICEID)));
}

TEST_F(CardModelTest, CatalogueQueriesSeeTheDefaultMachine)
{
    use(testing::machineFromFile("default.json"));
    EXPECT_EQ(ClassifyAdapter(*api, 0, false), AdapterClass::Supported);
    EXPECT_EQ(ClassifyAdapter(*api, 1, false), AdapterClass::Supported);
    EXPECT_EQ(ClassifyAdapter(*api, 2, false), AdapterClass::Supported);
    EXPECT_EQ(ClassifyAdapter(*api, 3, false), AdapterClass::Supported);
    EXPECT_EQ(ClassifyAdapter(*api, 4, false), AdapterClass::Legacy);
    EXPECT_EQ(ClassifyAdapter(*api, 5, false), AdapterClass::Ignored);
    EXPECT_TRUE(IsZephra16(*api, 0));
    EXPECT_TRUE(HasOLinkAdat(*api, 0));
    EXPECT_TRUE(IsZephra8(*api, 2));
    EXPECT_TRUE(IsZephraN(*api, 3));
    EXPECT_FALSE(HasZephra(*api, 1));
    EXPECT_TRUE(SupportsHardwareBufferSize(*api, 0));
    // Zephra 8 status word 0x80: bit 6 clear gives variant A.
    EXPECT_TRUE(IsZephraVariantA(*api, 2));
    EXPECT_FALSE(IsZephraVariantB(*api, 2));
    EXPECT_TRUE(HasZephraAnalogTrims(*api, 0));

    char name[256], location[256];
    ASSERT_EQ(api->GetAdapterLocation(0, name, location), 0);
    // The location text has two forms, and the default machine covers both: a slot number for
    // adapter 0 and a bus number for adapter 1.
    EXPECT_STREQ(location, "Slot 3");
    ASSERT_EQ(api->GetAdapterLocation(1, name, location), 0);
    EXPECT_STREQ(location, "Bus 5");
}

TEST_F(CardModelTest, ShippedTestMachinesClassifyAsIntended)
{
    use(testing::machineFromFile("tessel-e-firmware-8.json"));
    EXPECT_EQ(ClassifyAdapter(*api, 0, false), AdapterClass::Legacy);
    use(testing::machineFromFile("vanta.json"));
    // The last argument matters for this card: with false it is in a class of its own, with true
    // it counts as supported.
    EXPECT_EQ(ClassifyAdapter(*api, 0, false), AdapterClass::Vanta);
    EXPECT_EQ(ClassifyAdapter(*api, 0, true), AdapterClass::Supported);
    use(testing::machineFromFile("legacy.json"));
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(ClassifyAdapter(*api, a, false), AdapterClass::Legacy);
    use(testing::machineFromFile("empty.json"));
    // A machine without cards can still be opened, and the device id of an absent card reads as 0.
    EXPECT_EQ(api->GetDeviceID(0), 0);
}

TEST_F(CardModelTest, SetsOutsideTheBoundsFailAndChangeNothing)
{
    use(testing::machineFromFile("default.json"));
    struct Case
    {
        int adapter;
        ControlAddress address;
        int32_t good;
        int32_t bad;
    };
    // The good values lie inside the range, often at its edge, and the bad ones outside: 79 is the
    // last record source on adapter 0, but 7 is the last on adapter 1. A clock source is packed as
    // family times 256 plus index, so 768 + 4 is index 4 of family 3, and 512 on adapter 0 is
    // refused for its family.
    const Case cases[] = {
        {0, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME), -100, 121},
        {0, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1), -960, -961},
        {0, lineControl(LINE_OUT_3, CONTROL_VOLUME), -720, 1},
        {0, lineControl(LINE_OUT_3, CONTROL_MUTE), 1, 2},
        {0, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT), 79, 80},
        {1, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT), 7, 8},
        {0, adapterControl(CONTROL_CLOCKRATE_SELECT), 96000, 12345},
        {0, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 256 + 12, 512},
        {1, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 768 + 4, 768 + 5},
        {2, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 512 + 5, 256},
        {3, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 512 + 1, 512 + 2},
    };
    // The bad write comes between the good one and the read, so the read shows that a refused
    // value did not replace the accepted one.
    for (const Case& c : cases)
    {
        EXPECT_TRUE(set(c.adapter, c.address, c.good)) << c.address.control;
        EXPECT_FALSE(set(c.adapter, c.address, c.bad)) << c.address.control;
        EXPECT_EQ(value(c.adapter, c.address), c.good) << c.address.control;
    }
    // Identity and measured values are read-only.
    EXPECT_FALSE(set(0, adapterControl(CONTROL_DEVICEID), 1));
    EXPECT_FALSE(set(0, adapterControl(CONTROL_CLOCKRATE), 44100));
    EXPECT_EQ(value(0, adapterControl(CONTROL_DEVICEID)), 0x30);
}

TEST_F(CardModelTest, RestoreSceneZeroBringsBackTheFactoryValues)
{
    use(testing::machineFromFile("default.json"));
    const ControlAddress send = pathControl(LINE_OUT_1, LINE_SRC_PLAY_0, CONTROL_VOLUME);
    const ControlAddress mute = lineControl(LINE_OUT_2, CONTROL_MUTE);
    const ControlAddress source = lineControl(LINE_RECORD_1, CONTROL_SOURCE_RIGHT);
    EXPECT_EQ(value(0, send), 0); // play 1 into output 1 at unity
    // Output 2 takes the right channel of the first play pair, so channel 1 of this send is at 0
    // and channel 0 is at -960.
    EXPECT_EQ(value(0, pathControl(LINE_OUT_2, LINE_SRC_PLAY_0, CONTROL_VOLUME, 1)), 0);
    EXPECT_EQ(value(0, pathControl(LINE_OUT_2, LINE_SRC_PLAY_0, CONTROL_VOLUME, 0)), -960);
    // By default a record channel takes the source with its own number: the right side of pair 1
    // is 2 * 1 + 1 = 3.
    EXPECT_EQ(value(0, source), 3);
    ASSERT_TRUE(set(0, send, -300));
    ASSERT_TRUE(set(0, mute, 1));
    ASSERT_TRUE(set(0, source, 20));
    // Scene 0 is the one that can be restored. The refused request for scene 1 must not reset
    // anything on the way, which the unchanged -300 shows.
    EXPECT_FALSE(set(0, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 1));
    EXPECT_EQ(value(0, send), -300);
    ASSERT_TRUE(set(0, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 0));
    EXPECT_EQ(value(0, send), 0);
    EXPECT_EQ(value(0, mute), 0);
    EXPECT_EQ(value(0, source), 3);
    // The restore control is an action and holds no value, so it can be written but not read.
    EXPECT_FALSE(readable(0, adapterControl(CONTROL_MIXER_RESTORE_SCENE)));
}

TEST_F(CardModelTest, MixerLockRefusesMixerWrites)
{
    use(testing::machineFromFile("default.json"));
    const ControlAddress send = pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME);
    ASSERT_TRUE(set(0, adapterControl(CONTROL_MIXER_LOCK), 1));
    EXPECT_FALSE(set(0, send, -100));
    EXPECT_FALSE(set(0, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT), 5));
    EXPECT_FALSE(set(0, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 0));
    // -960 is where this send started, so the refused -100 left no trace.
    EXPECT_EQ(value(0, send), -960);
    // Card settings stay writable, and the lock itself can be lifted.
    EXPECT_TRUE(set(0, adapterControl(CONTROL_CLOCKRATE_LOCK), 1));
    EXPECT_TRUE(set(0, adapterControl(CONTROL_MIXER_LOCK), 0));
    EXPECT_TRUE(set(0, send, -100));
    EXPECT_EQ(value(0, send), -100);
    // Other adapters are not locked by this one.
    ASSERT_TRUE(set(0, adapterControl(CONTROL_MIXER_LOCK), 1));
    // Adapter 0 is locked again just before this, so the write would fail if the lock were kept
    // for the whole machine.
    EXPECT_TRUE(set(1, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME), -100));
}

TEST_F(CardModelTest, InjectedFaultsFailRequestsAndClear)
{
    use(testing::machineFromFile("default.json"));
    const ControlAddress volume = lineControl(LINE_OUT_1, CONTROL_VOLUME);
    std::vector<uint8_t> words(4);
    words[0] = 2;
    ASSERT_TRUE(machine->handle(card::simulation::failNext, words, {}, 0).ok);
    EXPECT_FALSE(readable(0, volume));
    EXPECT_FALSE(readable(0, volume));
    EXPECT_TRUE(readable(0, volume));

    std::vector<uint8_t> failVolume = {0xFF, 0xFF, 0xFF, 0xFF, CONTROL_VOLUME, 0, 0, 0, 1, 0, 0, 0};
    ASSERT_TRUE(machine->handle(card::simulation::failControl, failVolume, {}, 0).ok);
    EXPECT_FALSE(readable(0, volume));
    EXPECT_FALSE(set(1, volume, -10));
    EXPECT_TRUE(readable(0, lineControl(LINE_OUT_1, CONTROL_MUTE)));
    ASSERT_TRUE(machine->handle(card::simulation::clearFaults, {}, {}, 0).ok);
    EXPECT_TRUE(readable(0, volume));
}

} // namespace
} // namespace orva::sim
