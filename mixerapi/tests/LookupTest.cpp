/*
 * Checks how lines and controls are looked up and how values and multiplexer items are read and
 * written. The fixture scripts a fake card, opens it through CMixerAPI and then empties the call
 * log. A test calls the API and compares the result with the scripted records, and often with the
 * flags, channel count and sizes the library received. Failures are injected by entry point name.
 * The enumeration held by the API is shared state: finding a control by name works only between a
 * successful enumeration and whatever releases it.
 */
#include "FakeMixerLibraries.h"
#include "orva/mixerapi/CMixerAPI.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace
{

using namespace orva::mixerapi;
using namespace orva::mixerapi::testing;

// A small card: the adapter line, three outputs (the first with play-mix and monitor sources),
// two record destinations, opened as device 1 behind another card.
class LookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeMixerScript& script = driver.script();
        // Takes device number 0, so that a lookup which ignored the opened mixer and asked device
        // 0 would find none of the lines below.
        addDevice(script, "Orva Tessel");
        FakeDevice& card = addDevice(script, "Orva Pico");
        // Destinations are numbered in the order they are added, so this is 0, "Analog Out 1" is 1
        // and "Record 1" is 2. The name searches depend on this order too.
        adapter = &addDestination(card, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "Adapter", "Orva Pico", 1);
        addControl(card, *adapter, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Firmware Rev", "Firmware Revision");
        deviceId = &addControl(card, *adapter, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Device ID", "Device ID");
        addControl(card, *adapter, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Serial Number", "Serial Number");
        out1 = &addDestination(card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Analog Out 1", "Analog Output 1");
        // The flags of 0 make the volume non-uniform: one value for each channel of the line.
        volume = &addControl(card, *out1, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume", 0);
        mute = &addControl(card, *out1, MIXERCONTROL_CONTROLTYPE_MUTE, "Mute", "Mute");
        // Uniform with four items, so the whole control holds four values, one per item, whatever
        // the line's channel count.
        source = &addControl(card, *out1, MIXERCONTROL_CONTROLTYPE_MUX, "Source", "Monitor Source",
                             MIXERCONTROL_CONTROLF_UNIFORM, 4);
        source->itemTexts = {"Analog In 1", "Analog In 2", "Digital In", "Play 1"};
        addSource(*out1, MIXERLINE_COMPONENTTYPE_SRC_DIGITAL, "Play Mix 1", "Play Mix 1");
        addSource(*out1, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Monitor 1", "Monitor 1");
        FakeLine& record1 = addDestination(card, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Record 1", "Record 1");
        addSource(record1, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, "Play 1", "Play 1");
        addDestination(card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Analog Out 2", "Analog Output 2");
        addDestination(card, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Record 2", "Record 2");
        addDestination(card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Digital Out", "Digital Output");

        // Binding asks for the device count, so the devices have to be scripted by now.
        api = std::make_unique<CMixerAPI>(loader, messageBox);
        ASSERT_TRUE(api->IsDriverLibrary());
        ASSERT_EQ(api->Open(1, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        // Drops the calls made by binding and opening; the tests count from zero.
        script.calls.clear();
    }
    void TearDown() override
    {
        if (api)
            api->Close();
    }

    std::optional<MIXERLINEA> findLine(const char* name)
    {
        MIXERLINEA line{};
        return api->FindLineByName(name, &line) ? std::optional(line) : std::nullopt;
    }

    // Declared before the loader and the binding, so the script outlives both.
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox messageBox;
    std::unique_ptr<CMixerAPI> api;
    // These point into the scripted card, so its lines and controls must keep their addresses
    // while SetUp goes on adding others.
    FakeLine* adapter = nullptr;
    FakeLine* out1 = nullptr;
    FakeControl* deviceId = nullptr;
    FakeControl* volume = nullptr;
    FakeControl* mute = nullptr;
    FakeControl* source = nullptr;
};

TEST_F(LookupTest, NumberOfDestinationsOfAType)
{
    // "Digital Out" is scripted with the speakers type, which makes three speakers and no digital
    // destination: the count goes by type, not by name.
    const std::pair<DWORD, int> cases[] = {{MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 3},
                                           {MIXERLINE_COMPONENTTYPE_DST_WAVEIN, 2},
                                           {MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, 1},
                                           {MIXERLINE_COMPONENTTYPE_DST_DIGITAL, 0},
                                           {MIXERLINE_COMPONENTTYPE_DST_LINE, 0}};
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(api->GetNumLinesByType(type), expected) << "component type 0x" << std::hex << type;
}

TEST_F(LookupTest, NoDestinationsCountWhenTheLibraryFails)
{
    // Counting has no way to report an error, so a failed line query, or a failed query for the
    // device id, gives 0.
    driver.script().failures["GetLineInfo"] = MMSYSERR_ERROR;
    EXPECT_EQ(api->GetNumLinesByType(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), 0);
    // Cleared so that the second count can fail only because of GetID.
    driver.script().failures.clear();
    driver.script().failures["GetID"] = MMSYSERR_INVALHANDLE;
    EXPECT_EQ(api->GetNumLinesByType(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), 0);
}

TEST_F(LookupTest, TheFirstDestinationOfATypeIsAskedOfTheOpenMixer)
{
    MIXERLINEA line;
    // Garbage in the caller's structure must not reach the library as part of the request.
    std::memset(&line, 0xAB, sizeof(line));
    ASSERT_TRUE(api->GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_WAVEIN, &line));
    EXPECT_STREQ(line.szShortName, "Record 1");
    EXPECT_EQ(line.dwDestination, 2u);
    // A single query by component type is enough; the destinations are not walked one by one.
    ASSERT_EQ(driver.script().calls.size(), 1u);
    EXPECT_EQ(driver.script().calls[0].flags, MIXER_GETLINEINFOF_COMPONENTTYPE);
    EXPECT_FALSE(api->GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_DIGITAL, &line));
}

TEST_F(LookupTest, LinesAreFoundByTheBeginningOfTheirShortName)
{
    struct Case
    {
        const char* searched;
        const char* found; // null: none
        bool isSource;
    };
    // A search is case-sensitive and matches from the start of the name, so "analog" and "Out"
    // miss. Where several names fit, the first line met wins: "Play" gives "Play Mix 1", a source
    // of the first output, before "Play 1" under the first record line. The empty text begins any
    // name and so gives the adapter line.
    const Case cases[] = {
        {"Analog", "Analog Out 1", false},
        {"Analog Out 2", "Analog Out 2", false},
        {"Monitor", "Monitor 1", true},
        {"Play 1", "Play 1", true},
        {"Play", "Play Mix 1", true},
        {"Digital", "Digital Out", false},
        {"", "Adapter", false},
        {"analog", nullptr, false},
        {"Analog Out 1 A", nullptr, false},
        {"Out", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("searched \"") + c.searched + "\"");
        const auto line = findLine(c.searched);
        if (c.found == nullptr)
        {
            EXPECT_FALSE(line);
            continue;
        }
        ASSERT_TRUE(line);
        EXPECT_STREQ(line->szShortName, c.found);
        // Sources and destinations are searched together, so the flag tells which kind of line was
        // returned.
        EXPECT_EQ((line->fdwLine & MIXERLINE_LINEF_SOURCE) != 0, c.isSource);
    }
}

// A line search drops the enumerated controls whether it finds a line or not. Code that needs both
// must search for the line first and enumerate afterwards.
TEST_F(LookupTest, FindingALineReleasesTheEnumeration)
{
    MIXERCONTROLA control{};
    for (const char* searched : {"Analog", "No such line"})
    {
        SCOPED_TRACE(searched);
        // Enumerated anew for each search, since the previous pass has lost its controls.
        ASSERT_TRUE(api->EnumerateControls(&adapter->record));
        ASSERT_TRUE(api->FindControlByShortName("Device ID", &control));
        findLine(searched);
        EXPECT_FALSE(api->FindControlByShortName("Device ID", &control));
    }
}

TEST_F(LookupTest, ControlsAreFoundByTheirExactShortName)
{
    MIXERCONTROLA control{};
    EXPECT_FALSE(api->FindControlByShortName("Device ID", &control)) << "nothing enumerated yet";
    ASSERT_TRUE(api->EnumerateControls(&adapter->record));
    EXPECT_EQ(driver.script().calls.back().flags, MIXER_GETLINECONTROLSF_ALL);
    // Near misses: other case, a mere beginning, a trailing space, a longer name and no name.
    // Unlike lines, controls are not matched by prefix.
    for (const char* other : {"device id", "DEVICE ID", "Device", "Device ID ", "Device IDs", ""})
        EXPECT_FALSE(api->FindControlByShortName(other, &control)) << '"' << other << '"';
    ASSERT_TRUE(api->FindControlByShortName("Device ID", &control));
    EXPECT_EQ(control.dwControlID, deviceId->record.dwControlID);
    // The whole record is handed back byte for byte, including bounds and reserved words, not just
    // the id.
    EXPECT_EQ(std::memcmp(&control, &deviceId->record, sizeof(control)), 0);

    ASSERT_TRUE(api->EnumerateControls(&out1->record));
    EXPECT_FALSE(api->FindControlByShortName("Device ID", &control)) << "a new enumeration replaces the old";
    EXPECT_TRUE(api->FindControlByShortName("Mute", &control));
    api->EnumerateControlsComplete();
    EXPECT_FALSE(api->FindControlByShortName("Mute", &control));
}

TEST_F(LookupTest, AFailedEnumerationHoldsNothing)
{
    MIXERCONTROLA control{};
    // This enumeration succeeds first, so that the test can tell whether the failing one below
    // leaves the old controls behind.
    ASSERT_TRUE(api->EnumerateControls(&adapter->record));
    // A copy, so that the scripted line keeps its true count.
    MIXERLINEA stale = out1->record;
    stale.cControls += 1; // the library refuses a count that is not the line's
    EXPECT_FALSE(api->EnumerateControls(&stale));
    EXPECT_FALSE(api->FindControlByShortName("Device ID", &control));
    EXPECT_FALSE(api->FindControlByShortName("Mute", &control));
}

TEST_F(LookupTest, OneControlOfALineByType)
{
    MIXERCONTROLA control;
    std::memset(&control, 0xAB, sizeof(control));
    ASSERT_TRUE(api->GetLineControlOneByType(out1->record.dwLineID, MIXERCONTROL_CONTROLTYPE_MUTE, &control));
    EXPECT_EQ(control.dwControlID, mute->record.dwControlID);
    EXPECT_EQ(driver.script().calls.back().flags, MIXER_GETLINECONTROLSF_ONEBYTYPE);
    // The adapter line has no volume control, so the library's refusal must come back as false.
    EXPECT_FALSE(
        api->GetLineControlOneByType(adapter->record.dwLineID, MIXERCONTROL_CONTROLTYPE_VOLUME, &control));
}

TEST_F(LookupTest, ListTextsOfAMultiplexer)
{
    MIXERCONTROLDETAILS_LISTTEXTA texts[4];
    ASSERT_TRUE(api->GetListText(&source->record, texts));
    // Refers into the call log, so it must not be used after the log is cleared further down.
    const FakeCall& call = driver.script().calls.back();
    EXPECT_EQ(call.flags, MIXER_GETCONTROLDETAILSF_LISTTEXT);
    EXPECT_EQ(call.cChannels, 1u);
    EXPECT_EQ(call.cMultipleItems, 4u);
    // The size given is that of one text; the array holds one such entry per item, in item order.
    EXPECT_EQ(call.cbDetails, sizeof(MIXERCONTROLDETAILS_LISTTEXTA));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texts[i].szName, source->itemTexts[i]);

    driver.script().calls.clear();
    EXPECT_FALSE(api->GetListText(&mute->record, texts)) << "a control without items has no texts";
    // The refusal comes from the binding itself: the library is not asked at all.
    EXPECT_TRUE(driver.script().calls.empty());
}

TEST_F(LookupTest, ValuesTravelForEveryChannelUnlessTheControlIsUniform)
{
    DWORD stereo[2] = {30000, 45000};
    // The size passed is that of a single value. The binding derives the channel count, 2 here,
    // from the line because the volume is not uniform.
    ASSERT_TRUE(api->SetValue(&out1->record, &volume->record, stereo, sizeof(DWORD)));
    EXPECT_EQ(driver.script().calls.back().cChannels, 2u);
    EXPECT_EQ(driver.script().calls.back().flags, MIXER_SETCONTROLDETAILSF_VALUE);
    EXPECT_EQ(valuesOf(*volume), (std::vector<DWORD>{30000, 45000}));

    setValues(*volume, {100, 200});
    DWORD read[2] = {};
    ASSERT_TRUE(api->GetValue(&out1->record, &volume->record, read, sizeof(DWORD)));
    EXPECT_EQ(read[0], 100u);
    EXPECT_EQ(read[1], 200u);

    DWORD on = 1;
    ASSERT_TRUE(api->SetValue(&out1->record, &mute->record, &on, sizeof(DWORD)));
    // The mute lies on the same two-channel line but is uniform, so one value is sent.
    EXPECT_EQ(driver.script().calls.back().cChannels, 1u);
    EXPECT_EQ(valuesOf(*mute), std::vector<DWORD>{1});

    driver.script().failures["GetControlDetails"] = MIXERR_INVALCONTROL;
    EXPECT_FALSE(api->GetValue(&out1->record, &mute->record, &on, sizeof(DWORD)));
}

TEST_F(LookupTest, SettingAMultiplexerItem)
{
    struct Case
    {
        DWORD index;
        bool accepted;
        std::vector<DWORD> stored; // after the call, from {0, 1, 0, 0}
    };
    // Selecting an item writes a whole row of flags, so item 2 turns {0, 1, 0, 0} into {0, 0, 1,
    // 0}, and noMuxItem clears the row. The two refused indices lie far beyond the four items and
    // must not reach the library, so the stored row stays as it was.
    const Case cases[] = {
        {2, true, {0, 0, 1, 0}},
        {0, true, {1, 0, 0, 0}},
        {CMixerAPI::noMuxItem, true, {0, 0, 0, 0}},
        {128, false, {0, 1, 0, 0}},
        {0xFFFFFFFE, false, {0, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        // Restored for each case, because an accepted one has changed the row.
        setValues(*source, {0, 1, 0, 0});
        driver.script().calls.clear();
        EXPECT_EQ(api->SetMuxItem(&out1->record, &source->record, c.index), c.accepted);
        EXPECT_EQ(valuesOf(*source), c.stored);
        EXPECT_EQ(driver.script().callsOf("SetControlDetails"), c.accepted ? 1u : 0u);
    }
}

TEST_F(LookupTest, ReadingAMultiplexerItem)
{
    // When several flags are set the highest item wins: {1, 0, 1, 0} gives 2 and {1, 1, 1, 1}
    // gives 3. No flag set is a successful read of noMuxItem.
    const std::pair<std::vector<DWORD>, DWORD> cases[] = {
        {{0, 0, 1, 0}, 2},
        {{1, 0, 1, 0}, 2},
        {{1, 1, 1, 1}, 3},
        {{0, 0, 0, 0}, CMixerAPI::noMuxItem},
    };
    for (const auto& [values, expected] : cases)
    {
        setValues(*source, values);
        // A value that is none of the expected answers, so a result left unwritten would show.
        DWORD index = 77;
        ASSERT_TRUE(api->GetMuxItem(&out1->record, &source->record, &index));
        EXPECT_EQ(index, expected);
        EXPECT_EQ(driver.script().calls.back().cbDetails, sizeof(DWORD));
    }
    driver.script().failures["GetControlDetails"] = MMSYSERR_ERROR;
    DWORD index = 77;
    EXPECT_FALSE(api->GetMuxItem(&out1->record, &source->record, &index));
    // A failed read overwrites the index as well, so the caller is not left with an old item.
    EXPECT_EQ(index, CMixerAPI::noMuxItem);
}

TEST_F(LookupTest, AMultiplexerPerChannelWithManyItemsFitsItsBuffer)
{
    FakeDevice& card = driver.script().devices[1];
    // With flags of 0 the control is per channel: 2 channels of 100 items make 200 values in one
    // transfer.
    FakeControl& wide = addControl(card, *out1, MIXERCONTROL_CONTROLTYPE_MUX, "Wide", "Wide", 0, 100);
    ASSERT_TRUE(api->SetMuxItem(&out1->record, &wide.record, 5));
    std::vector<DWORD> expected(200, 0);
    // The values lie channel after channel, so item 5 is at 5 for the first channel and at 100 + 5
    // = 105 for the second.
    expected[5] = expected[105] = 1;
    EXPECT_EQ(valuesOf(wide), expected);
    DWORD index = 0;
    ASSERT_TRUE(api->GetMuxItem(&out1->record, &wide.record, &index));
    // The last flag set is at 105, yet the answer is the item number within a channel, not the
    // position in the buffer.
    EXPECT_EQ(index, 5u);
}

} // namespace
