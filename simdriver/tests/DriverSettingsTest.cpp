/*
 * Takes driver settings from the registry to the places that show them: the sysfs tree, the PCI
 * device list and a running SimulatedMachine. The usual path is publish, which records a card as
 * installed, reads its settings back from the registry and writes cards and settings out as a
 * tree; openSysfsPciDeviceList then joins that tree with the same registry. A test's steps share
 * one scratch registry, so a value stored early is seen by later reads in that test. The machine
 * tests bind its settings reader to this registry and show that a stored change counts only after
 * restart.
 */
#include "orva/sim/DriverSettings.h"

#include "ScratchRegistry.h"
#include "UmaskGuard.h"
#include "orva/platform/DeviceWire.h"
#include "orva/platform/PciDeviceList.h"
#include "orva/platform/Registry.h"
#include "orva/sim/SimulatedMachine.h"
#include "orva/sim/SysfsTree.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace orva::sim;
using orva::platform::FileRegistry;
using orva::platform::RegistryRoot;
using orva::platform::RegistryValue;
using orva::platform::testing::ScratchRegistry;
using orva::platform::testing::UmaskGuard;
namespace fs = std::filesystem;

class DriverSettingsTest : public ::testing::Test
{
protected:
    static AdapterDescription card(int index, uint16_t deviceId, uint16_t bus, uint32_t slot)
    {
        AdapterDescription d;
        d.index = index;
        d.deviceId = deviceId;
        d.pciBus = bus;
        d.slot = slot;
        return d;
    }

    // Records a card before reading its settings, so the key exists by the time the driver's view
    // of it is taken. The ASSERT macros return from this helper alone; after a failure here the
    // calling test still runs on. A second call with fewer cards replaces the tree's contents but
    // leaves the registry entries of the cards left out.
    void publish(const std::vector<AdapterDescription>& cards)
    {
        std::vector<std::pair<AdapterDescription, DriverSettings>> published;
        for (const AdapterDescription& c : cards)
        {
            ASSERT_TRUE(recordInstallation(c, registry()));
            published.emplace_back(c, readDriverSettings(c, registry()));
        }
        std::string error;
        ASSERT_TRUE(publishSysfsTree(root / "sys", published, error)) << error;
    }

    // Reads one published value as text. The stream operator stops at white space, so a line end
    // after the value is not part of the result, and a file that cannot be opened gives an empty
    // string, which fails the comparison in the caller.
    std::string attribute(const AdapterDescription& c, const std::string& name)
    {
        std::ifstream in(root / "sys" / "bus" / "pci" / "devices" / pciAddress(c) / "orva" / name);
        std::string text;
        in >> text;
        return text;
    }

    // Has to be declared before root, which is a reference to one of its members; members are
    // initialised in the order of declaration.
    ScratchRegistry scratch{"driver-settings"};
    const fs::path& root = scratch.root;
    FileRegistry& registry() { return scratch.registry; }
};

TEST_F(DriverSettingsTest, PublishedCardsAreListedAndTheirKeysAreTheOnesTheDriverReads)
{
    // The ids cover both widths: 0x30 has to be padded to DEV_0030 and SUBSYS_0030, while 0x2714
    // fills its four digits. The last argument is the slot, which comes back as uiNumber: 3 for
    // the first card and 0 for the second.
    const std::vector<AdapterDescription> cards = {card(0, 0x30, 3, 3), card(1, 0x33, 5, 0),
                                                   card(2, 0x2714, 7, 0)};
    publish(cards);
    const auto list = orva::platform::openSysfsPciDeviceList(root / "sys", registry());
    ASSERT_EQ(list->devices().size(), 3u);
    EXPECT_EQ(list->devices()[0].hardwareId, "PCI\\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01");
    EXPECT_EQ(list->devices()[0].location, "PCI bus 3, device 0, function 0");
    EXPECT_EQ(list->devices()[0].uiNumber, 3u);
    EXPECT_EQ(list->devices()[1].uiNumber, 0u);
    EXPECT_EQ(list->devices()[2].hardwareId, "PCI\\VEN_1E7B&DEV_2714&SUBSYS_27141E7B&REV_01");

    // The index is the position in the list, here cards[1]. What is written through this key must
    // turn up in readDriverSettings for the same card, which proves that both sides build the same
    // registry path.
    auto key = list->openHardwareKey(1, orva::platform::DeviceKeyAccess::AllAccess);
    key->writeDword("Settings", "Topology", 0);
    key->writeDword("Settings", "NumWaveDevices", 3);
    // The four fields are topology, MIDI, device count and wave devices. A 0x33 starts from true,
    // true, 16, 8; Topology 0 clears the first and NumWaveDevices 3 replaces the last. The other
    // card keeps its defaults, so the write did not spill over.
    EXPECT_EQ(readDriverSettings(cards[1], registry()), (DriverSettings{false, true, 16, 3}));
    EXPECT_EQ(readDriverSettings(cards[0], registry()), (DriverSettings{true, false, 16, 8}));
}

TEST_F(DriverSettingsTest, TheTreeAndTheHiveOutsideTheDeviceFolderAreNeverOpenToOthers)
{
    const fs::path tree = root / "outside" / "sys";
    FileRegistry machine(root / "outside" / "user", root / "outside" / "machine");
    const std::vector<AdapterDescription> cards = {card(0, 0x30, 3, 3), card(1, 0x33, 5, 0)};
    {
        // With a mask of zero the system takes no permission bits away, so the modes found below
        // are the ones the code itself asks for. The block ends the guard's life before the checks
        // start.
        const UmaskGuard mask(0);
        std::vector<std::pair<AdapterDescription, DriverSettings>> published;
        for (const AdapterDescription& c : cards)
        {
            ASSERT_TRUE(recordInstallation(c, machine));
            published.emplace_back(c, readDriverSettings(c, machine));
        }
        std::string error;
        ASSERT_TRUE(publishSysfsTree(tree, published, error)) << error;
    }
    // Uses lstat so that a link would be judged by itself and not by its target. A failed call
    // yields 0, which matches none of the expected modes and so fails the check.
    auto modeOf = [](const fs::path& path)
    {
        struct stat st
        {
        };
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    // The published tree is the user's alone; the machine's keys may be read by others, as on
    // Windows, but written by nobody else.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tree))
    {
        files += entry.is_directory() ? 0 : 1;
        EXPECT_EQ(modeOf(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
    }
    // The loop above would pass on an empty tree; the count makes sure there was something to
    // check.
    EXPECT_EQ(files, 19u);
    // The recursive iterator visits what lies below its start but not the start itself, so the top
    // folder needs a check of its own. The same holds for the machine folder below.
    EXPECT_EQ(modeOf(tree), 0700u);
    for (const auto& entry : fs::recursive_directory_iterator(root / "outside" / "machine"))
        EXPECT_EQ(modeOf(entry.path()), entry.is_directory() ? 0755u : 0644u) << entry.path();
    EXPECT_EQ(modeOf(root / "outside" / "machine"), 0755u);
}

TEST_F(DriverSettingsTest, MissingAndOutOfRangeValuesTakeTheDriversDefaults)
{
    // One card with the values stored under its Settings key and the settings that must result, in
    // the order topology, MIDI, device count, wave devices.
    struct Case
    {
        uint16_t deviceId;
        std::vector<std::pair<const char*, uint32_t>> stored;
        DriverSettings taken;
    };
    // With nothing stored, the device id decides whether MIDI is on. A DeviceCount of 32 or 24 is
    // taken, but 20 falls back to 16. Wave devices are held between 1 and half the device count:
    // 16 stays 16 with 32 devices, becomes 12 with 24, and 10 becomes 8 once the count has fallen
    // back to 16.
    const std::vector<Case> cases = {
        {0x33, {}, {true, true, 16, 8}},
        {0x20, {}, {true, true, 16, 8}},
        {0x28, {}, {true, false, 16, 8}},
        {0x2614, {}, {true, false, 16, 8}},
        {0x24, {}, {true, false, 16, 8}},
        {0x28, {{"MIDI", 1}, {"Topology", 0}}, {false, true, 16, 8}},
        {0x33, {{"DeviceCount", 32}, {"NumWaveDevices", 16}}, {true, true, 32, 16}},
        {0x33, {{"DeviceCount", 24}, {"NumWaveDevices", 16}}, {true, true, 24, 12}},
        {0x33, {{"DeviceCount", 20}, {"NumWaveDevices", 10}}, {true, true, 16, 8}},
        {0x33, {{"NumWaveDevices", 0}}, {true, true, 16, 1}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        // Puts the cases on buses 10 to 19, so those sharing device id 0x33 are different cards
        // and do not pick up each other's stored values. No installation is recorded, so the first
        // five cases read settings for which the test has stored nothing.
        const AdapterDescription c = card(0, cases[i].deviceId, uint16_t(10 + i), 0);
        for (const auto& [name, value] : cases[i].stored)
            registry().set(RegistryRoot::LocalMachine,
                           orva::platform::pciHardwareKey(pciInstanceId(c)) + "\\Settings", name,
                           RegistryValue::ofDword(value));
        EXPECT_EQ(readDriverSettings(c, registry()), cases[i].taken) << i;
    }
}

TEST_F(DriverSettingsTest, ACardTakenOutStaysListedAsInstalled)
{
    const AdapterDescription kept = card(0, 0x30, 3, 3), removed = card(1, 0x29, 4, 2);
    // The second call leaves the removed card out of the tree, while the entry recorded by the
    // first call stays in the registry. The list shows such a card with present set to false.
    publish({kept, removed});
    publish({kept});
    const auto list = orva::platform::openSysfsPciDeviceList(root / "sys", registry());
    ASSERT_EQ(list->devices().size(), 2u);
    EXPECT_TRUE(list->devices()[0].present);
    EXPECT_FALSE(list->devices()[1].present);
    EXPECT_EQ(list->devices()[1].hardwareId, pciHardwareId(removed));
    // The tree no longer holds the removed card, as the last two checks confirm, so its bus and
    // slot number must come from what was recorded at installation.
    EXPECT_EQ(list->devices()[1].location, "PCI bus 4, device 0, function 0");
    EXPECT_EQ(list->devices()[1].uiNumber, 2u);
    EXPECT_FALSE(fs::exists(root / "sys" / "bus" / "pci" / "devices" / pciAddress(removed)));
    EXPECT_FALSE(fs::exists(root / "sys" / "bus" / "pci" / "slots" / "2"));
}

TEST_F(DriverSettingsTest, TheMachineTakesChangedSettingsOnlyAtARestart)
{
    MachineDescription description;
    description.adapters = {card(0, 0x30, 3, 3), card(1, 0x33, 5, 0)};
    SimulatedMachine machine(description);
    int restarts = 0;
    machine.onRestarted([&] { ++restarts; });
    // The lambda keeps a pointer to the fixture, which outlives the machine because the machine is
    // local to the test body.
    machine.readDriverSettingsWith([this](const AdapterDescription& c)
                                   { return readDriverSettings(c, registry()); });
    publish(description.adapters);
    EXPECT_EQ(machine.driverSettings(1).waveDevices, 8u);
    EXPECT_EQ(attribute(description.adapters[1], "wave_devices"), "8");

    const std::string key =
        orva::platform::pciHardwareKey(pciInstanceId(description.adapters[1])) + "\\Settings";
    registry().set(RegistryRoot::LocalMachine, key, "NumWaveDevices", RegistryValue::ofDword(2));
    registry().set(RegistryRoot::LocalMachine, key, "Topology", RegistryValue::ofDword(0));
    // The registry already says 2 here, but the machine still answers with the 8 it took earlier.
    // The restart on the next line makes it read again.
    EXPECT_EQ(machine.driverSettings(1).waveDevices, 8u);
    machine.restart();
    EXPECT_EQ(restarts, 1);
    // Both cards are checked after the restart: the second has the stored values, the first has
    // nothing stored that differs from its defaults.
    EXPECT_EQ(machine.driverSettings(1), (DriverSettings{false, true, 16, 2}));
    EXPECT_EQ(machine.driverSettings(0), (DriverSettings{true, false, 16, 8}));
    // publish reads the registry itself and does not ask the machine, so the tree's attributes
    // change at this call and not at the restart.
    publish(description.adapters);
    EXPECT_EQ(attribute(description.adapters[1], "wave_devices"), "2");
    EXPECT_EQ(attribute(description.adapters[1], "topology"), "0");
}

} // namespace

namespace
{

// The mixer devices the multimedia-mixer view offers: their product names, in device order.
std::vector<std::string> mixerDeviceNames(SimulatedMachine& machine)
{
    namespace mr = orva::card::mixer_requests;
    // One buffer serves each request in turn, so a reply has to be taken out of it before the next
    // one is sent.
    std::vector<uint8_t> out(512);
    std::vector<std::string> names;
    const RequestOutcome count = machine.handle(mr::getNumDevs, {}, out, 1);
    EXPECT_TRUE(count.ok);
    // A reply begins with a four-byte result; what was asked for follows at offset 4.
    const uint32_t devices = orva::platform::wire::getU32(out.data() + 4);
    // Asks for one device more than the reported count, so that the loop normally ends on a
    // refusal. If that extra device did answer, names would hold one entry too many and the size
    // check below would fail.
    for (uint32_t d = 0; d < devices + 1; ++d)
    {
        uint8_t in[4];
        orva::platform::wire::putU32(in, d);
        const RequestOutcome caps = machine.handle(mr::getDevCaps, in, out, 1);
        if (!caps.ok || orva::platform::wire::getU32(out.data()) != MMSYSERR_NOERROR)
            break;
        MIXERCAPSA record;
        std::memcpy(&record, out.data() + 4, sizeof record);
        names.push_back(record.szPname);
    }
    EXPECT_EQ(names.size(), devices);
    return names;
}

TEST_F(DriverSettingsTest, ACardWithoutItsTopologyFilterHasNoMixerDeviceAfterTheRestart)
{
    MachineDescription description;
    description.adapters = {card(0, 0x30, 3, 3), card(1, 0x33, 5, 0), card(2, 0x20, 9, 6)};
    SimulatedMachine machine(description);
    machine.readDriverSettingsWith([this](const AdapterDescription& c)
                                   { return readDriverSettings(c, registry()); });
    // These names are taken while the topology filters are still on, and serve as the reference
    // for both later comparisons.
    const std::vector<std::string> all = mixerDeviceNames(machine);
    ASSERT_EQ(all.size(), 3u);

    registry().set(RegistryRoot::LocalMachine,
                   orva::platform::pciHardwareKey(pciInstanceId(description.adapters[1])) + "\\Settings",
                   "Topology", RegistryValue::ofDword(0));
    EXPECT_EQ(mixerDeviceNames(machine), all);
    machine.restart();
    // The numbering closes up: the third card moves from device 2 to device 1. A gap would end the
    // loop in mixerDeviceNames after the first name.
    EXPECT_EQ(mixerDeviceNames(machine), (std::vector<std::string>{all[0], all[2]}));
}

} // namespace
