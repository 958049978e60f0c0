/*
 * Checks the PCI device list built from a sysfs tree, using a made-up tree and a file-backed
 * registry inside one scratch folder. The fixture's helpers write device and slot attributes as
 * small text files; a test lays these out, calls open() and compares the resulting list. Registry
 * keys supply what sysfs can't: records of installed devices that are gone, and the settings
 * reached through openHardwareKey. The last test covers the conversion of an address to location
 * text by itself, without the fixture.
 */
#include "ScratchRegistry.h"
#include "orva/platform/PciDeviceList.h"
#include "orva/platform/Registry.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace orva::platform;
using orva::platform::testing::ScratchRegistry;
namespace fs = std::filesystem;

class SysfsPciDeviceListTest : public ::testing::Test
{
protected:
    // Makes the devices folder exist even for a test that adds no device.
    void SetUp() override { fs::create_directories(root / "sys" / "bus" / "pci" / "devices"); }

    // Creates missing parent folders and replaces an existing file. The newline mirrors real sysfs
    // attributes, which end in one.
    void write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text << "\n";
    }

    // The subsystem ids repeat the main ones, so 0x1e7b and 0x0030 come out as SUBSYS_00301E7B,
    // device first and vendor second. Without the subsystem files the hardware id has no SUBSYS
    // part. The revision is fixed, hence REV_01 throughout.
    void addDevice(const std::string& address, const std::string& vendor, const std::string& device,
                   bool withSubsystem = true)
    {
        const fs::path folder = root / "sys" / "bus" / "pci" / "devices" / address;
        write(folder / "vendor", vendor);
        write(folder / "device", device);
        if (withSubsystem)
        {
            write(folder / "subsystem_vendor", vendor);
            write(folder / "subsystem_device", device);
        }
        write(folder / "revision", "0x01");
    }

    // A slot address names domain, bus and device but no function, as in 0000:03:00. The folder
    // name is what becomes the slot number.
    void addSlot(const std::string& name, const std::string& address)
    {
        write(root / "sys" / "bus" / "pci" / "slots" / name / "address", address);
    }

    std::unique_ptr<PciDeviceList> open() { return openSysfsPciDeviceList(root / "sys", *registry); }

    // Must stay ahead of root and registry: members are initialised in declaration order, and both
    // of those refer into it.
    ScratchRegistry scratch{"pci"};
    const fs::path& root = scratch.root;
    FileRegistry* const registry = &scratch.registry;
};

TEST_F(SysfsPciDeviceListTest, ListsDevicesInAddressOrderWithLocationAndSlot)
{
    // Added out of order, so the order of the result can't come from the order of creation.
    addDevice("0000:09:00.0", "0x1e7b", "0x0020");
    addDevice("0000:03:00.0", "0x1e7b", "0x0030");
    addDevice("0000:00:1f.3", "0x8086", "0xa348", false);
    addDevice("0000:05:00.1", "0x1e7b", "0x0033");
    addSlot("3", "0000:03:00");
    addSlot("6", "0000:09:00");
    addSlot("hotplug", "0000:05:00"); // not a number: no slot number
    // Neither a device (no ids) nor a device address: skipped.
    fs::create_directories(root / "sys" / "bus" / "pci" / "devices" / "0000:0a:00.0");
    // Its attribute files are complete, so only the folder's name can rule it out.
    addDevice("not-an-address", "0x1e7b", "0x0030");

    const auto list = open();
    // Bus and device are hexadecimal in the address and decimal in the text: 1f becomes device 31.
    // A device without a numbered slot gets 0, as the first and third do.
    const std::vector<PciDevice> expected = {
        {"PCI\\VEN_8086&DEV_A348&REV_01", "PCI bus 0, device 31, function 3", 0, true},
        {"PCI\\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01", "PCI bus 3, device 0, function 0", 3, true},
        {"PCI\\VEN_1E7B&DEV_0033&SUBSYS_00331E7B&REV_01", "PCI bus 5, device 0, function 1", 0, true},
        {"PCI\\VEN_1E7B&DEV_0020&SUBSYS_00201E7B&REV_01", "PCI bus 9, device 0, function 0", 6, true},
    };
    ASSERT_EQ(list->devices().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->devices()[i].hardwareId, expected[i].hardwareId);
        EXPECT_EQ(list->devices()[i].location, expected[i].location);
        EXPECT_EQ(list->devices()[i].uiNumber, expected[i].uiNumber);
        EXPECT_TRUE(list->devices()[i].present);
    }
}

TEST_F(SysfsPciDeviceListTest, AnInstalledDeviceThatIsGoneIsListedFromItsRecordOnce)
{
    addDevice("0000:03:00.0", "0x1e7b", "0x0030");
    // An instance is the hardware id followed by a backslash and the address.
    const std::string present = "PCI\\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01\\0000:03:00.0";
    const std::string gone = "PCI\\VEN_1E7B&DEV_0029&SUBSYS_00291E7B&REV_01\\0000:04:00.0";
    // Both devices get a record, but the first also exists in sysfs. A list of two below shows
    // that it isn't added a second time from its record.
    for (const std::string& instance : {present, gone})
        ASSERT_TRUE(registry->createKey(RegistryRoot::LocalMachine, pciHardwareKey(instance)));
    // The instance key holds what describes the device: id, location and slot number. Its settings
    // lie under the separate hardware key.
    const std::string goneKey = pciInstanceKey(gone);
    registry->set(RegistryRoot::LocalMachine, goneKey, pciHardwareIdValue,
                  RegistryValue::ofString("PCI\\VEN_1E7B&DEV_0029&SUBSYS_00291E7B&REV_01"));
    registry->set(RegistryRoot::LocalMachine, goneKey, pciLocationValue,
                  RegistryValue::ofString("PCI bus 4, device 0, function 0"));
    registry->set(RegistryRoot::LocalMachine, goneKey, pciUiNumberValue, RegistryValue::ofDword(2));
    registry->set(RegistryRoot::LocalMachine, pciHardwareKey(gone) + "\\Settings", "MIDI",
                  RegistryValue::ofDword(0));

    const auto list = open();
    ASSERT_EQ(list->devices().size(), 2u);
    EXPECT_TRUE(list->devices()[0].present);
    // The absent device comes after the present one, and its fields can only come from the record,
    // as sysfs has no folder for it.
    const PciDevice& absent = list->devices()[1];
    EXPECT_FALSE(absent.present);
    EXPECT_EQ(absent.hardwareId, "PCI\\VEN_1E7B&DEV_0029&SUBSYS_00291E7B&REV_01");
    EXPECT_EQ(absent.location, "PCI bus 4, device 0, function 0");
    EXPECT_EQ(absent.uiNumber, 2u);
    // Its settings are still there to be edited.
    const auto key = list->openHardwareKey(1, DeviceKeyAccess::AllAccess);
    // An absent device's key opens for writing just as a present one's does, and the write below
    // ends up in the same registry.
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->readDword("Settings", "MIDI"), 0u);
    EXPECT_EQ(key->writeDword("Settings", "MIDI", 1), DeviceKey::WriteOutcome::Written);
    EXPECT_EQ(registry->getDword(RegistryRoot::LocalMachine, pciHardwareKey(gone) + "\\Settings", "MIDI"),
              1u);
}

TEST_F(SysfsPciDeviceListTest, HardwareKeyReadsAndWritesTheDevicesSettings)
{
    addDevice("0000:03:00.0", "0x1e7b", "0x0030");
    const auto list = open();
    ASSERT_EQ(list->devices().size(), 1u);
    // The list has one device, so index 1 is past its end and gives null.
    EXPECT_EQ(list->openHardwareKey(1, DeviceKeyAccess::Read), nullptr);

    const auto key = list->openHardwareKey(0, DeviceKeyAccess::AllAccess);
    ASSERT_NE(key, nullptr);
    // A missing value reads as no value, which keeps it apart from the stored 0 written next.
    EXPECT_EQ(key->readDword("Settings", "Topology"), std::nullopt);
    EXPECT_EQ(key->writeDword("Settings", "Topology", 0), DeviceKey::WriteOutcome::Written);
    // A second key, opened for reading only, sees the value, so the write went to the store and
    // not just into the first key object.
    EXPECT_EQ(list->openHardwareKey(0, DeviceKeyAccess::Read)->readDword("Settings", "Topology"), 0u);
    EXPECT_EQ(
        registry->getDword(RegistryRoot::LocalMachine,
                           "SYSTEM\\CurrentControlSet\\Enum\\PCI\\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01\\"
                           "0000:03:00.0\\Device Parameters\\Settings",
                           "Topology"),
        0u);
    // A string value under the name is not a 4-byte value.
    registry->set(RegistryRoot::LocalMachine,
                  pciHardwareKey("PCI\\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01\\0000:03:00.0") +
                      "\\Settings",
                  "MIDI", RegistryValue::ofString("1"));
    // The key was opened before this value was set, so it also has to look at the store at the
    // time of the read.
    EXPECT_EQ(key->readDword("Settings", "MIDI"), std::nullopt);
}

TEST_F(SysfsPciDeviceListTest, AStoreThatCannotBeWrittenFailsAtTheSettingsSubkeyAndKeepsItsValues)
{
    addDevice("0000:03:00.0", "0x1e7b", "0x0030");
    // A file where the settings subkey's folder would go: even root cannot create the key there.
    const fs::path parameters = root / "machine" / "SYSTEM" / "CurrentControlSet" / "Enum" / "PCI" /
                                "VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01" / "0000:03:00.0" /
                                "Device Parameters";
    // Writing this file also creates the parameters folder above it. Opening the hardware key
    // therefore works, and only the step down to Settings can fail.
    write(parameters / "Settings", "blocked");
    const auto list = open();
    const auto key = list->openHardwareKey(0, DeviceKeyAccess::AllAccess);
    ASSERT_NE(key, nullptr);
    // The outcome names the step that failed, so a caller can tell a subkey that couldn't be
    // created from a completed write.
    EXPECT_EQ(key->writeDword("Settings", "MIDI", 0), DeviceKey::WriteOutcome::SubkeyNotCreated);
    std::ifstream in(parameters / "Settings");
    std::string kept;
    in >> kept;
    // The blocking file must come through the failed write unchanged.
    EXPECT_EQ(kept, "blocked");
}

TEST_F(SysfsPciDeviceListTest, AttributesThatAreNoRegularFileOrLongerThanAPageAreDamaged)
{
    // Each device has one attribute replaced; the list neither blocks on a pipe nor reads a device
    // without end, and passes over the device as one without ids.
    const fs::path devices = root / "sys" / "bus" / "pci" / "devices";
    addDevice("0000:01:00.0", "0x1e7b", "0x0030");
    addDevice("0000:02:00.0", "0x1e7b", "0x0030");
    addDevice("0000:03:00.0", "0x1e7b", "0x0030");
    addDevice("0000:04:00.0", "0x1e7b", "0x0030");
    addDevice("0000:05:00.0", "0x1e7b", "0x0020");
    fs::remove(devices / "0000:01:00.0" / "vendor");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo((devices / "0000:01:00.0" / "vendor").c_str(), 0600), 0);
    fs::remove(devices / "0000:02:00.0" / "vendor");
    // Reading this to its end would never finish.
    fs::create_symlink("/dev/zero", devices / "0000:02:00.0" / "vendor");
    // The value at the start is valid, but with six characters, 4096 spaces and the newline the
    // file is 4103 bytes, more than a 4096-byte page.
    write(devices / "0000:03:00.0" / "device", "0x0030" + std::string(4096, ' '));
    fs::remove(devices / "0000:04:00.0" / "device");
    // A directory in place of the attribute can be opened but not read as a file.
    fs::create_directory(devices / "0000:04:00.0" / "device");
    addSlot("5", "0000:05:00");
    addSlot("6", "0000:01:00");
    fs::remove(root / "sys" / "bus" / "pci" / "slots" / "6" / "address");
    // Slot addresses need the same care as device attributes: a pipe here must not hang the list
    // either.
    ASSERT_EQ(::mkfifo((root / "sys" / "bus" / "pci" / "slots" / "6" / "address").c_str(), 0600), 0);

    const auto list = open();
    // Four devices are damaged, each in a different way, and only the fifth is left.
    ASSERT_EQ(list->devices().size(), 1u);
    EXPECT_EQ(list->devices()[0].hardwareId, "PCI\\VEN_1E7B&DEV_0020&SUBSYS_00201E7B&REV_01");
    // Slot 5 is still found although slot 6 beside it can't be read.
    EXPECT_EQ(list->devices()[0].uiNumber, 5u);
}

TEST(PciLocationTest, AddressesGiveTheLocationText)
{
    // The numbers turn from hexadecimal to decimal: 1a is 26, 1f is 31, ff is 255. The domain is
    // checked as part of the address but left out of the text, as 0001:ff:00.1 shows. An address
    // without a function, with anything after it, or empty gives no text.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"0000:03:00.0", "PCI bus 3, device 0, function 0"},
        {"0000:1a:1f.7", "PCI bus 26, device 31, function 7"},
        {"0001:ff:00.1", "PCI bus 255, device 0, function 1"},
        {"0000:03:00", std::nullopt},
        {"0000:03:00.0x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [address, location] : cases)
        EXPECT_EQ(pciLocationFromAddress(address), location) << address;
}

} // namespace
