/*
 * Checks which mixer library the binding settles on, what it answers with none, and how a mixer is
 * opened and closed. A test scripts fake libraries, gives their paths to a loader and constructs a
 * CMixerAPI, which binds in its constructor. The outcome is then read from the loader's requests
 * and load count, the calls the scripts recorded and the messages shown. Devices must therefore be
 * scripted before the CMixerAPI is constructed.
 */
#include "FakeMixerLibraries.h"
#include "orva/mixerapi/CMixerAPI.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

using namespace orva::mixerapi;
using namespace orva::mixerapi::testing;
using orva::platform::MixerLibrary;

class BindingTest : public ::testing::Test
{
protected:
    // The loaders in the tests are given these same paths, which is how a script filled here
    // governs the library that the binding loads.
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLibrary system{fakeSystemLibraryPath()};
    RecordingMessageBox messageBox;
};

TEST_F(BindingTest, TheDriverLibraryWithDevicesIsBoundAndTheSystemsNeverLoaded)
{
    addDevice(driver.script(), "Orva Pico");
    addDevice(system.script(), "Onboard audio");
    FakeMixerLoader loader(fakeDriverLibraryPath(), fakeSystemLibraryPath());
    {
        // The inner scope destroys the binding while the loader is still alive, so that the load
        // count can be read afterwards.
        CMixerAPI api(loader, messageBox);
        EXPECT_TRUE(api.IsAttached());
        EXPECT_TRUE(api.IsDriverLibrary());
        EXPECT_EQ(api.GetNumDevs(), 1u);
        MIXERCAPSA caps{};
        ASSERT_EQ(api.GetDevCaps(0, &caps, sizeof(caps)), MMSYSERR_NOERROR);
        EXPECT_STREQ(caps.szPname, "Orva Pico");
        EXPECT_EQ(loader.requests, std::vector<MixerLibrary>{MixerLibrary::Driver});
        EXPECT_EQ(loader.loadedNow, 1);
    }
    EXPECT_EQ(loader.loadedNow, 0) << "the binding unloads its library when destroyed";
    EXPECT_TRUE(system.script().calls.empty());
    EXPECT_TRUE(messageBox.shown.empty());
}

// The driver's script is left without devices, so its count of 0 is what sends the binding on to
// the system library.
TEST_F(BindingTest, ADriverLibraryWithoutDevicesIsReleasedAndTheSystemLibraryBoundSilently)
{
    addDevice(system.script(), "Onboard audio");
    FakeMixerLoader loader(fakeDriverLibraryPath(), fakeSystemLibraryPath());
    CMixerAPI api(loader, messageBox);

    EXPECT_TRUE(api.IsAttached());
    EXPECT_FALSE(api.IsDriverLibrary());
    EXPECT_EQ(loader.requests, (std::vector<MixerLibrary>{MixerLibrary::Driver, MixerLibrary::System}));
    EXPECT_EQ(loader.loadedNow, 1) << "only the system library stays loaded";
    // One call is all the driver library sees: the count comes back as 0 and it is dropped without
    // further questions.
    ASSERT_EQ(driver.script().calls.size(), 1u);
    EXPECT_EQ(driver.script().calls[0].entry, "GetNumDevs");
    EXPECT_EQ(api.GetNumDevs(), 1u);
    // The single call counted here is the one made by the line above; a count asked during binding
    // would make it 2.
    EXPECT_EQ(system.script().callsOf("GetNumDevs"), 1u)
        << "the system library's count is not asked at binding";
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(BindingTest, AMissingEntryPointIsShownByNameAndTheSystemLibraryTakesOver)
{
    struct Case
    {
        int missing;
        bool driverHasDevices;
        const char* caption; // null: no message
    };
    // Entry point 1 is the device count itself, so its absence is noticed whether or not devices
    // exist. Names 6 and 9 are missed only once the count has come back non-zero, hence the
    // devices in those rows.
    const Case cases[] = {
        {1, false, "OmixerGetNumDevs"},
        {6, true, "OmixerGetLineInfo"},
        {9, true, "OmixerSetControlDetails"},
        // Without devices the library is passed over before the other names are looked up.
        {9, false, nullptr},
    };
    addDevice(system.script(), "Onboard audio");
    for (const Case& c : cases)
    {
        SCOPED_TRACE("without entry point " + std::to_string(c.missing));
        FakeMixerLibrary incomplete(fakeDriverLibraryWithoutPath(c.missing));
        if (c.driverHasDevices)
            addDevice(incomplete.script(), "Orva Pico");
        // The message box belongs to the fixture and is shared by the cases, so messages of the
        // previous case must go first.
        messageBox.shown.clear();
        FakeMixerLoader loader(fakeDriverLibraryWithoutPath(c.missing), fakeSystemLibraryPath());
        CMixerAPI api(loader, messageBox);

        if (c.caption != nullptr)
            EXPECT_EQ(messageBox.shown, (std::vector<std::pair<std::string, std::string>>{
                                            {"GetProcAddress failed", c.caption}}));
        else
            EXPECT_TRUE(messageBox.shown.empty());
        EXPECT_TRUE(api.IsAttached());
        EXPECT_FALSE(api.IsDriverLibrary());
        // The incomplete library has been unloaded again by now; the one still loaded is the
        // system's.
        EXPECT_EQ(loader.loadedNow, 1);
        EXPECT_EQ(api.GetNumDevs(), 1u);
    }
}

TEST_F(BindingTest, WithNoLibraryEveryCallGivesItsUnboundAnswer)
{
    // Neither installed; and a driver library without devices beside no system library.
    for (const auto& driverPath : {std::string(), fakeDriverLibraryPath()})
    {
        FakeMixerLoader loader(driverPath, "");
        CMixerAPI api(loader, messageBox);
        // On the second pass the driver library does get loaded, but its zero count releases it,
        // so the load count is back at 0 here too.
        EXPECT_FALSE(api.IsAttached());
        EXPECT_EQ(loader.loadedNow, 0);

        EXPECT_EQ(api.GetNumDevs(), 0u);
        UINT id = 0;
        MIXERCAPSA caps{};
        MIXERLINEA line{};
        MIXERLINECONTROLSA lineControls{};
        MIXERCONTROLDETAILS details{};
        EXPECT_EQ(api.GetID(&id, 0), MMSYSERR_NODRIVER);
        EXPECT_EQ(api.GetDevCaps(0, &caps, sizeof(caps)), MMSYSERR_NODRIVER);
        EXPECT_EQ(api.Open(0, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
        EXPECT_FALSE(api.IsOpen());
        // Unbound, Close reports the missing driver. With a library bound but no mixer open it
        // reports success instead.
        EXPECT_EQ(api.Close(), MMSYSERR_NODRIVER);
        EXPECT_EQ(api.GetLineInfo(&line, MIXER_GETLINEINFOF_DESTINATION), MMSYSERR_NODRIVER);
        EXPECT_EQ(api.GetLineControls(&lineControls, MIXER_GETLINECONTROLSF_ALL), MMSYSERR_NODRIVER);
        EXPECT_EQ(api.GetControlDetails(&details, MIXER_GETCONTROLDETAILSF_VALUE), MMSYSERR_NODRIVER);
        EXPECT_EQ(api.SetControlDetails(&details, MIXER_SETCONTROLDETAILSF_VALUE), MMSYSERR_NODRIVER);

        MIXERCONTROLA control{};
        // A control without items is refused for that reason alone, so it is given two; the
        // failure of GetListText then comes from the missing library.
        control.cMultipleItems = 2;
        MIXERCONTROLDETAILS_LISTTEXTA texts[2];
        DWORD value = 0;
        EXPECT_FALSE(api.GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, &line));
        EXPECT_EQ(api.GetNumLinesByType(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), 0);
        EXPECT_FALSE(api.FindLineByName("Analog", &line));
        EXPECT_FALSE(api.GetLineControlOneByType(0, MIXERCONTROL_CONTROLTYPE_VOLUME, &control));
        // Reading a line with no controls can succeed without any library, as readLineControls
        // does, so the count is made non-zero for the failure to mean something.
        line.cControls = 1;
        EXPECT_FALSE(api.EnumerateControls(&line));
        EXPECT_FALSE(api.FindControlByShortName("Volume", &control));
        EXPECT_FALSE(api.GetListText(&control, texts));
        EXPECT_FALSE(api.GetValue(&line, &control, &value, sizeof(value)));
        EXPECT_FALSE(api.SetValue(&line, &control, &value, sizeof(value)));
        EXPECT_FALSE(api.GetMuxItem(&line, &control, &value));
        EXPECT_FALSE(api.SetMuxItem(&line, &control, 0));
    }
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(BindingTest, CloseWithoutOpenAsksTheLibraryNothing)
{
    addDevice(driver.script(), "Orva Pico");
    FakeMixerLoader loader(fakeDriverLibraryPath(), "");
    CMixerAPI api(loader, messageBox);
    // Binding has already asked for the device count; clearing leaves only what Close would add.
    driver.script().calls.clear();
    EXPECT_EQ(api.Close(), MMSYSERR_NOERROR);
    EXPECT_TRUE(driver.script().calls.empty());
}

struct Notification
{
    UINT message = 0;
    DWORD_PTR instance = 0;
    DWORD_PTR id = 0;
};

// The instance value given to Open is the address of the vector to fill, so that vector has to
// stay alive until the mixer is closed. The first parameter of a control change is the control's
// id.
void CALLBACK recordNotification(HMIXER, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
{
    auto* seen = reinterpret_cast<std::vector<Notification>*>(instance);
    seen->push_back({message, instance, param1});
}

TEST_F(BindingTest, OpenHandsTheCallbackOverAndCloseEndsTheHandleOnce)
{
    FakeDevice& device = addDevice(driver.script(), "Orva Pico");
    FakeLine& out =
        addDestination(device, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Analog Out 1", "Analog Out 1");
    FakeControl& mute = addControl(device, out, MIXERCONTROL_CONTROLTYPE_MUTE, "Mute", "Mute");
    FakeMixerLoader loader(fakeDriverLibraryPath(), "");
    CMixerAPI api(loader, messageBox);

    // There is one device, number 0, so 1 is out of range. The failed open must leave the binding
    // closed and able to open afterwards.
    EXPECT_EQ(api.Open(1, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
    EXPECT_FALSE(api.IsOpen());

    std::vector<Notification> seen;
    const auto instance = reinterpret_cast<DWORD_PTR>(&seen);
    ASSERT_EQ(api.Open(0, reinterpret_cast<DWORD_PTR>(&recordNotification), instance, CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    EXPECT_TRUE(api.IsOpen());
    MIXERCONTROLA control = mute.record;
    DWORD on = 1;
    ASSERT_TRUE(api.SetValue(&out.record, &control, &on, sizeof(on)));
    // Read without waiting: the fake library calls back before SetValue returns.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, MM_MIXM_CONTROL_CHANGE);
    EXPECT_EQ(seen[0].instance, instance);
    EXPECT_EQ(seen[0].id, mute.record.dwControlID);

    EXPECT_EQ(api.Close(), MMSYSERR_NOERROR);
    EXPECT_FALSE(api.IsOpen());
    EXPECT_TRUE(driver.script().openMixers.empty());
    // A second Close still succeeds, but the handle was dropped by the first, so the library's
    // count of Close calls stays at 1.
    EXPECT_EQ(api.Close(), MMSYSERR_NOERROR);
    EXPECT_EQ(driver.script().callsOf("Close"), 1u);
}

} // namespace
