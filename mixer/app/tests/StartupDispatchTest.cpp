/*
 * Checks what the program decides at startup. classifyMachine turns the cards, the command line
 * switch and the modifier keys into a count of supported adapters and two flags, and
 * handOverToOtherPrograms starts the programs those flags ask for. In the cases here it returns
 * false once every needed program has started, and true when none was needed or one could not be
 * started. No real program runs: a recording launcher stands in.
 */
#include "orva/app/StartupDispatch.h"

#include "ScriptedDevice.h"
#include "orva/driver/CMixerAPI.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace orva::app
{
namespace
{

using orva::testing::ScriptedDevice;

// Records every start and fails those listed.
class RecordingLauncher : public platform::ProgramLauncher
{
public:
    int launch(const std::filesystem::path& file) override
    {
        // Recorded before the result is chosen, so failed attempts appear in the list too. The key
        // is the whole path, which lets the plain name fail while the install folder's copy
        // starts.
        started.push_back(file.string());
        return failing.contains(file.string()) ? platform::launchFileNotFound : platform::launchSucceeded;
    }
    bool fileExists(const std::filesystem::path& file) const override
    {
        return existing.contains(file.string());
    }

    std::vector<std::string> started;
    std::set<std::string> failing;
    std::set<std::string> existing;
};

// The file started by plain name ("OMixer.exe" on Windows) and from the install folder.
std::string plain(const char* program)
{
    return platform::programFileName(program).string();
}

std::string installed(const char* program)
{
    return (platform::installFolder() / platform::programFileName(program)).string();
}

struct Card
{
    int adapter;
    uint16_t deviceId;
    // Only the low byte decides: 0x0508 counts as 8 and needs the legacy mixer, although the whole
    // number is far above 9, while 0x0109 counts as 9 and is supported.
    uint32_t firmware = 0;
};

struct DispatchCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::vector<Card> cards;
    std::string commandLine;
    bool modifiers;
    int supported;
    bool legacy;
    bool vanta;
};

class StartupDispatchTest : public ::testing::TestWithParam<DispatchCase>
{
};

TEST_P(StartupDispatchTest, ClassifiesTheMachine)
{
    const DispatchCase& c = GetParam();
    ScriptedDevice device;
    for (const Card& card : c.cards)
    {
        device.addAdapter(card.adapter, card.deviceId);
        device.setValue(card.adapter, card::adapterControl(card::CONTROL_FIRMWAREREV), card.firmware);
    }
    CMixerAPI api(device);
    api.Open();
    int modifierQueries = 0;
    // The modifier keys come as a function rather than a value, so that the classification decides
    // whether they are asked for at all; the counter shows it.
    const MachineClassification m = classifyMachine(api, hasVantaSwitch(c.commandLine),
                                                    [&]
                                                    {
                                                        ++modifierQueries;
                                                        return c.modifiers;
                                                    });
    EXPECT_EQ(m.supportedAdapters, c.supported);
    EXPECT_EQ(m.needLegacyMixer, c.legacy);
    EXPECT_EQ(m.needVantaRemote, c.vanta);
    const bool hasVanta =
        std::any_of(c.cards.begin(), c.cards.end(), [](const Card& k) { return k.deviceId == 12564; });
    // Without a Vanta card the keys have no say in the result and must not be queried.
    if (!hasVanta)
    {
        EXPECT_EQ(modifierQueries, 0);
    }
}

// A Vanta card alone asks for its remote program. With the switch or a modifier key it counts as a
// supported adapter instead, and the remote is not needed. The switch is found anywhere in the
// command line but only in capitals: "--openVANTAnow" works, "-vanta" does not. Device 0x99 is
// passed over, so it adds neither to the count nor to the flags.
INSTANTIATE_TEST_SUITE_P(
    Machines, StartupDispatchTest,
    ::testing::Values(DispatchCase{"tesselE9AndLegacy", {{0, 0x28, 9}, {1, 0x20}}, "", false, 1, true, false},
                      DispatchCase{"tesselEFirmware8", {{0, 0x28, 0x0508}}, "", false, 0, true, false},
                      DispatchCase{"firmwareLowByteCounts", {{0, 0x30, 0x0109}}, "", false, 1, false, false},
                      DispatchCase{"vantaAlone", {{0, 12564}}, "", false, 0, false, true},
                      DispatchCase{"vantaWithSwitch", {{0, 12564}}, "-VANTA", false, 1, false, false},
                      DispatchCase{
                          "vantaSwitchInsideText", {{0, 12564}}, "--openVANTAnow", false, 1, false, false},
                      DispatchCase{"vantaLowerCaseSwitch", {{0, 12564}}, "-vanta", false, 0, false, true},
                      DispatchCase{"vantaWithModifier", {{0, 12564}}, "", true, 1, false, false},
                      DispatchCase{"legacyAndVanta", {{0, 0x24}, {2, 12564}}, "", false, 0, true, true},
                      DispatchCase{"selaAndUnknown", {{3, 0x33}, {4, 0x99}}, "", false, 1, false, false},
                      DispatchCase{"empty", {}, "", false, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupDispatch, NoDriverFindsNothing)
{
    ScriptedDevice device;
    // With no device present Open fails, and even the switch and a held modifier key together must
    // not produce an adapter or a flag.
    device.presentDevices.clear();
    CMixerAPI api(device);
    EXPECT_NE(api.Open(), 0);
    const MachineClassification m = classifyMachine(api, true, [] { return true; });
    EXPECT_EQ(m.supportedAdapters, 0);
    EXPECT_FALSE(m.needLegacyMixer);
    EXPECT_FALSE(m.needVantaRemote);
    RecordingLauncher launcher;
    EXPECT_TRUE(handOverToOtherPrograms(launcher, m));
    EXPECT_TRUE(launcher.started.empty());
}

TEST(StartupDispatch, StartsVantaRemoteBeforeTheLegacyMixerWithoutMessage)
{
    RecordingLauncher launcher;
    // The braces hold the supported adapters, the legacy flag and the Vanta flag, in that order.
    EXPECT_FALSE(handOverToOtherPrograms(launcher, {0, true, true}));
    EXPECT_EQ(launcher.started, (std::vector<std::string>{plain("VantaRemote"), plain("OMixer")}));
}

TEST(StartupDispatch, RetriesFromTheInstallFolderAndExplainsWhenBothStartsFail)
{
    RecordingLauncher launcher;
    // Only the plain name fails, so the second attempt from the install folder succeeds and the
    // result is still false.
    launcher.failing = {plain("OMixer")};
    EXPECT_FALSE(handOverToOtherPrograms(launcher, {0, true, false}));
    EXPECT_EQ(launcher.started, (std::vector<std::string>{plain("OMixer"), installed("OMixer")}));

    launcher.started.clear();
    // Both places fail for the remote, which makes the result true even though the legacy mixer
    // starts at its first attempt and needs no retry.
    launcher.failing = {plain("VantaRemote"), installed("VantaRemote")};
    // The legacy mixer is still started after the Vanta remote failed; the box comes after both.
    EXPECT_TRUE(handOverToOtherPrograms(launcher, {0, true, true}));
    EXPECT_EQ(launcher.started,
              (std::vector<std::string>{plain("VantaRemote"), installed("VantaRemote"), plain("OMixer")}));
}

TEST(StartupDispatch, DriverOptionsNeedsTheProgramHereOrInTheInstallFolder)
{
    RecordingLauncher launcher;
    EXPECT_FALSE(driverOptionsAvailable(launcher));
    launcher.existing = {installed("OMixerOptions")};
    EXPECT_TRUE(driverOptionsAvailable(launcher));
    // Replaces the set, so each location is tried as the only one that has the program.
    launcher.existing = {plain("OMixerOptions")};
    EXPECT_TRUE(driverOptionsAvailable(launcher));
}

} // namespace
} // namespace orva::app
