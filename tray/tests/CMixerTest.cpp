/*
 * Checks when the mixer binding loads and releases its library, and which of two libraries it
 * settles on. The fake loader records each request and counts the libraries loaded at the moment,
 * while the fake scripts record the calls that reach a library. Together they show that
 * construction already attaches, that closing unloads, and that a later call attaches again by
 * itself.
 */
#include "TrayFixture.h"

namespace
{

using namespace orva::tray;
using namespace orva::tray::testing;
using orva::platform::MixerLibrary;

using CMixerTest = TrayFixture;

TEST_F(CMixerTest, StaysLoadedFromStartUntilTheFirstCloseThenLoadsForEachUse)
{
    addCard();
    CMixer& binding = makeMixer();
    EXPECT_TRUE(binding.IsAttached());
    EXPECT_EQ(loader.loadedNow, 1);

    EXPECT_EQ(binding.Open(0, 0, 0, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(binding.Close(), MMSYSERR_NOERROR);
    EXPECT_EQ(loader.loadedNow, 0);
    EXPECT_FALSE(binding.IsAttached());
    // Not attached: nothing to close.
    EXPECT_EQ(binding.Close(), MMSYSERR_NODRIVER);

    // The count is taken after the unload, so the difference of one belongs to GetNumDevs
    // attaching by itself.
    const size_t loads = loader.requests.size();
    EXPECT_EQ(binding.GetNumDevs(), 1u);
    EXPECT_EQ(loader.requests.size(), loads + 1);
    // Already attached: no second load.
    MIXERCAPSA caps{};
    EXPECT_EQ(binding.GetDevCaps(0, &caps, sizeof(caps)), MMSYSERR_NOERROR);
    EXPECT_TRUE(binding.Attach(true));
    EXPECT_EQ(loader.requests.size(), loads + 1);
    EXPECT_EQ(loader.loadedNow, 1);
    // Attached, nothing open.
    EXPECT_EQ(binding.Close(), MMSYSERR_NOERROR);
}

TEST_F(CMixerTest, ALibraryWithoutTheCardsMakerIsLetGoAndTheSystemLibraryTried)
{
    // The device's maker id is changed before the binding is built, because the constructor
    // already judges the library by its devices.
    addCard().caps.wMid = 2;
    FakeMixerLibrary system(fakeSystemLibraryPath());
    addDevice(system.script(), "Orva Tessel 2");
    FakeMixerLoader both(fakeDriverLibraryPath(), fakeSystemLibraryPath());
    CMixer binding(both, messages);
    EXPECT_TRUE(binding.IsAttached());
    EXPECT_EQ(both.requests, (std::vector<MixerLibrary>{MixerLibrary::Driver, MixerLibrary::System}));
    // Both libraries were requested but one remains loaded, so the rejected driver library was
    // released.
    EXPECT_EQ(both.loadedNow, 1);

    // The choice is remembered: the next use loads the system library alone.
    binding.Close();
    // Clearing the list separates the requests of the next use from those made during
    // construction.
    both.requests.clear();
    EXPECT_EQ(binding.Open(0, 0, 0, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(both.requests, (std::vector<MixerLibrary>{MixerLibrary::System}));
    EXPECT_EQ(system.script().callsOf("Open"), 1u);
}

TEST_F(CMixerTest, WithoutAnAcceptableLibraryNothingIsCalled)
{
    addCard().caps.wMid = 2;
    CMixer& binding = makeMixer();
    EXPECT_FALSE(binding.IsAttached());
    EXPECT_EQ(loader.loadedNow, 0);
    // Construction has already queried the fake library; clearing the record leaves just the calls
    // made below.
    script().calls.clear();

    MIXERCAPSA caps{};
    // The fake driver does have one device, but a rejected library's devices are not reported, so
    // the count is 0.
    EXPECT_EQ(binding.GetNumDevs(), 0u);
    EXPECT_EQ(binding.GetDevCaps(0, &caps, sizeof(caps)), MMSYSERR_NODRIVER);
    EXPECT_EQ(binding.Open(0, 0, 0, 0), MMSYSERR_NODRIVER);
    EXPECT_EQ(binding.Close(), MMSYSERR_NODRIVER);
    // Each call tried to attach, and only asked for the device count and capabilities to judge.
    EXPECT_EQ(script().callsOf("Open"), 0u);
    EXPECT_EQ(loader.loadedNow, 0);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
