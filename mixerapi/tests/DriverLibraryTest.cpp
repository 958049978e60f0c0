// The binding against the simulated driver's own library and a served machine: what the legacy
// mixer, the tray program and the registration wizard see of real cards.

#include "FakeMixerLibraries.h"
#include "SimulatedDriver.h"
#include "orva/card/ControlVocabulary.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/mixerapi/CMixerAPI.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace orva::mixerapi;
using orva::card::ControlAddress;

// The same number selects the card in both views: as the mixer device opened through api and as
// the card addressed through channel.
constexpr int tessel = 2; // the legacy machine's Tessel with an OLink module and a Zephra

// Collects the library's callbacks for a test to wait on. A callback arrives while the test thread
// is blocked in waitFor, hence on another thread, so the list is touched only under the lock.
struct Notifications
{
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::pair<UINT, DWORD_PTR>> seen; // message, id

    // Static because the library takes a plain function pointer; the object comes back through the
    // instance value given to Open. For a control change, param1 is the control's id.
    static void CALLBACK callback(HMIXER, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
    {
        auto* self = reinterpret_cast<Notifications*>(instance);
        std::lock_guard guard(self->lock);
        self->seen.emplace_back(message, param1);
        self->arrived.notify_all();
    }
    // The limit only keeps a broken library from hanging the test.
    bool waitFor(UINT message, DWORD_PTR id)
    {
        std::unique_lock guard(lock);
        // The condition is checked before blocking and looks through everything seen so far, so a
        // notification that came before the call counts too. After 20 seconds without a match the
        // result is false.
        return arrived.wait_for(guard, std::chrono::seconds(20),
                                [&]
                                {
                                    for (const auto& [m, i] : seen)
                                        if (m == message && i == id)
                                            return true;
                                    return false;
                                });
    }
};

// Sets up two views of one served machine: api goes through the driver library as a mixer program
// does, while channel talks to the driver directly. The tests write in one view and read in the
// other, so an error in the binding cannot hide behind itself.
class DriverLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        served = std::make_unique<orva::sim::testing::ServedMachine>(
            orva::sim::testing::machineFromFile("legacy.json"));
        ::setenv("ORVA_DEVICE_DIR", served->socketPath().parent_path().c_str(), 1);
        // Everything the library needs is in place before api is made, because the binding's
        // constructor already loads the library and asks for its device count.
        channel = std::make_unique<orva::CMixerAPI>(served->opener());
        ASSERT_EQ(channel->Open(), 0);
        api = std::make_unique<CMixerAPI>(loader, messageBox);
        ASSERT_TRUE(api->IsAttached());
        // Attached alone would not be enough: the tests are about the driver's names and cards,
        // not the system library's.
        ASSERT_TRUE(api->IsDriverLibrary());
    }
    void TearDown() override
    {
        // SetUp may have stopped before api was made, and TearDown runs all the same. The close is
        // explicit because the binding's destructor sends none.
        if (api)
            api->Close();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; on failure the
    // caller gets a zeroed record. The record is a copy, so the list can be released before
    // returning.
    MIXERCONTROLA controlNamed(const MIXERLINEA& line, const char* shortName)
    {
        MIXERCONTROLA control{};
        EXPECT_TRUE(api->EnumerateControls(&line));
        EXPECT_TRUE(api->FindControlByShortName(shortName, &control)) << shortName;
        api->EnumerateControlsComplete();
        return control;
    }
    // Where the driver keeps a line's or control's own id.
    static uint16_t driverLine(const MIXERLINEA& line) { return line.dwUser & 0xFFFF; }
    static uint16_t driverControl(const MIXERCONTROLA& control)
    {
        return control.Bounds.dwReserved[2] & 0xFFFF;
    }

    // The empty system name means no system library is installed, so a driver library that fails
    // to attach shows up as a failure instead of a fall back.
    orva::mixerapi::testing::FakeMixerLoader loader{ORVA_WDM_LIBRARY, ""};
    orva::mixerapi::testing::RecordingMessageBox messageBox;
    // Outlives the mixer, which is closed only in TearDown: the library may call back until then.
    Notifications notifications;
    // Members are destroyed in reverse order: the binding first, then the channel, then the
    // machine both of them use.
    std::unique_ptr<orva::sim::testing::ServedMachine> served;
    std::unique_ptr<orva::CMixerAPI> channel;
    std::unique_ptr<CMixerAPI> api;
};

// No mixer is opened here: the device count and the capabilities are asked by device number,
// without a handle.
TEST_F(DriverLibraryTest, EveryAdapterIsAMixerDeviceOfTheMaker)
{
    ASSERT_EQ(api->GetNumDevs(), 6u);
    for (UINT device = 0; device < 6; ++device)
    {
        MIXERCAPSA caps{};
        ASSERT_EQ(api->GetDevCaps(device, &caps, sizeof(caps)), MMSYSERR_NOERROR);
        EXPECT_EQ(caps.wMid, 163);
        EXPECT_GT(caps.cDestinations, 0u);
    }
    MIXERCAPSA caps{};
    ASSERT_EQ(api->GetDevCaps(tessel, &caps, sizeof(caps)), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Orva Tessel");
    // Attach shows a box for a missing entry point, so an empty record means that all nine driver
    // names were found.
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(DriverLibraryTest, TheCardsIdentityIsFoundByShortName)
{
    ASSERT_EQ(api->Open(tessel, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    MIXERLINEA adapter;
    ASSERT_TRUE(api->GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, &adapter));
    // One enumeration serves every lookup below, since GetValue leaves the control list alone.
    ASSERT_TRUE(api->EnumerateControls(&adapter));
    MIXERCONTROLA control{};
    // Differs from the real name in case alone, which pins down that the lookup is case-sensitive.
    EXPECT_FALSE(api->FindControlByShortName("device id", &control));
    const std::pair<const char*, uint16_t> identity[] = {{"Device ID", orva::card::CONTROL_DEVICEID},
                                                         {"Serial Number", orva::card::CONTROL_SERIALNUMBER},
                                                         {"Firmware Rev", orva::card::CONTROL_FIRMWAREREV}};
    for (const auto& [shortName, driverId] : identity)
    {
        ASSERT_TRUE(api->FindControlByShortName(shortName, &control)) << shortName;
        EXPECT_EQ(driverControl(control), driverId);
        DWORD value = 0;
        // Room for one value, so these controls must be uniform or sit on a one-channel line; with
        // more channels the driver would be told to write past it.
        ASSERT_TRUE(api->GetValue(&adapter, &control, &value, sizeof(value)));
        EXPECT_EQ(value, channel->GetValue(tessel, orva::card::ControlAddress{orva::card::LINE_ADAPTER,
                                                                              orva::card::LINE_NO_SOURCE,
                                                                              driverId, 0}))
            << shortName;
    }
}

TEST_F(DriverLibraryTest, LinesAreCountedAndFoundAsTheCardHasThem)
{
    ASSERT_EQ(api->Open(tessel, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    const int outputs = api->GetNumLinesByType(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    const int records = api->GetNumLinesByType(MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    EXPECT_EQ(outputs, 16);
    EXPECT_EQ(records, 8);
    EXPECT_EQ(api->GetNumLinesByType(MIXERLINE_COMPONENTTYPE_DST_DIGITAL), 1) << "the OLink port";
    EXPECT_EQ(api->GetNumLinesByType(MIXERLINE_COMPONENTTYPE_DST_LINE), 1) << "the Zephra";
    // A type the card does not have makes the first lookup fail, and the count is then 0.
    EXPECT_EQ(api->GetNumLinesByType(MIXERLINE_COMPONENTTYPE_DST_VOICEIN), 0);

    // The first word of the first record line's short name finds that line.
    MIXERLINEA record;
    ASSERT_TRUE(api->GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_WAVEIN, &record));
    // The name may fill its field without a terminator, so its length is bounded by the field.
    std::string firstWord(record.szShortName, strnlen(record.szShortName, sizeof(record.szShortName)));
    // Without a space, find returns npos and substr keeps the whole name. FindLineByName compares
    // beginnings, so one word is enough, provided no earlier line begins with it.
    firstWord = firstWord.substr(0, firstWord.find(' '));
    MIXERLINEA found{};
    ASSERT_TRUE(api->FindLineByName(firstWord.c_str(), &found)) << firstWord;
    EXPECT_EQ(found.dwLineID, record.dwLineID);
}

TEST_F(DriverLibraryTest, AMultiplexerWrittenInOneViewReadsBackInTheOther)
{
    // Opened with a callback, unlike the other tests, because this one has to learn of a change
    // made outside the binding.
    ASSERT_EQ(api->Open(tessel, reinterpret_cast<DWORD_PTR>(&Notifications::callback),
                        reinterpret_cast<DWORD_PTR>(&notifications), CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    MIXERLINEA record;
    ASSERT_TRUE(api->GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_WAVEIN, &record));
    const MIXERCONTROLA left = controlNamed(record, "Source Left");
    // Items 7 and 12 are selected below, and item 12 needs at least 13 entries.
    ASSERT_GT(left.cMultipleItems, 12u);
    std::vector<MIXERCONTROLDETAILS_LISTTEXTA> texts(left.cMultipleItems);
    ASSERT_TRUE(api->GetListText(&left, texts.data()));
    EXPECT_STREQ(texts[0].szName, "Digital In 1 Left");

    const orva::card::ControlAddress address{driverLine(record), orva::card::LINE_NO_SOURCE,
                                             orva::card::CONTROL_SOURCE_LEFT, 0};
    ASSERT_TRUE(api->SetMuxItem(&record, &left, 7));
    EXPECT_EQ(channel->GetValue(tessel, address), 7u);
    // The binding turns 128 away before any request is sent, so the card must still hold 7
    // afterwards.
    ASSERT_FALSE(api->SetMuxItem(&record, &left, 128));
    EXPECT_EQ(channel->GetValue(tessel, address), 7u);

    ASSERT_EQ(channel->SetControl(tessel, address, 12), 0);
    // The change was made through the channel, so the test waits until the library has announced
    // it before reading it back through the mixer.
    ASSERT_TRUE(notifications.waitFor(MM_MIXM_CONTROL_CHANGE, left.dwControlID));
    DWORD item = 0;
    ASSERT_TRUE(api->GetMuxItem(&record, &left, &item));
    EXPECT_EQ(item, 12u);
}

TEST_F(DriverLibraryTest, EveryChannelOfASendIsWrittenAndANoneSourceClearsAPlayMix)
{
    ASSERT_EQ(api->Open(tessel, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    MIXERLINEA output;
    ASSERT_TRUE(api->GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, &output));
    std::optional<MIXERLINEA> send, playMix;
    // Picks the first two-channel line source as the send and the first digital source as the play
    // mix. Both are needed, so the test stops if the output lacks either.
    for (DWORD s = 0; s < output.cConnections; ++s)
    {
        MIXERLINEA source{};
        source.cbStruct = sizeof(source);
        source.dwDestination = output.dwDestination;
        source.dwSource = s;
        ASSERT_EQ(api->GetLineInfo(&source, MIXER_GETLINEINFOF_SOURCE), MMSYSERR_NOERROR);
        if (source.dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_LINE && source.cChannels == 2 && !send)
            send = source;
        if (source.dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_DIGITAL && !playMix)
            playMix = source;
    }
    ASSERT_TRUE(send && playMix);

    // A send's volume is not uniform: one value per channel, each reaching its own channel.
    const MIXERCONTROLA volume = controlNamed(*send, "Volume");
    // Guards the write below: for a uniform control the binding would send just the first of the
    // two values.
    ASSERT_EQ(volume.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM, 0u);
    // Negative levels travel as unsigned words, -100 as 0xFFFFFF9C. The two values differ so that
    // a swapped or repeated channel would be noticed.
    DWORD values[2] = {static_cast<DWORD>(-100), static_cast<DWORD>(-200)};
    // The size is that of one value, not of the array; the number of values follows from the
    // line's channels.
    ASSERT_TRUE(api->SetValue(&*send, &volume, values, sizeof(DWORD)));
    for (uint16_t c = 0; c < 2; ++c)
        EXPECT_EQ(channel->GetValue(tessel, orva::card::ControlAddress{driverLine(output), driverLine(*send),
                                                                       driverControl(volume), c}),
                  values[c])
            << "channel " << c;

    // A play mix's source: an item, then none.
    const MIXERCONTROLA source = controlNamed(*playMix, "Source");
    const orva::card::ControlAddress address{driverLine(output), driverLine(*playMix), driverControl(source),
                                             0};
    ASSERT_TRUE(api->SetMuxItem(&*playMix, &source, 20));
    EXPECT_EQ(channel->GetValue(tessel, address), 20u);
    DWORD item = 0;
    // Sends every item as zero. The card keeps that as 0xFFFFFFFF, and reading it back finds no
    // item set, which GetMuxItem reports as noMuxItem.
    ASSERT_TRUE(api->SetMuxItem(&*playMix, &source, CMixerAPI::noMuxItem));
    EXPECT_EQ(channel->GetValue(tessel, address), 0xFFFFFFFFu);
    ASSERT_TRUE(api->GetMuxItem(&*playMix, &source, &item));
    EXPECT_EQ(item, CMixerAPI::noMuxItem);
}

} // namespace
