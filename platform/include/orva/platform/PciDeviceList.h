#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orva::platform
{

// One PCI device the system knows, present or installed earlier and now absent.
struct PciDevice
{
    std::string hardwareId; // the most specific one: "PCI\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01"
    std::string location;   // "PCI bus 3, device 0, function 0"
    uint32_t uiNumber = 0;  // the slot number printed on the machine, 0 when unknown
    bool present = true;
};

enum class DeviceKeyAccess
{
    Read,
    AllAccess
};

// A device's hardware key (its "Device Parameters"), opened for reading or writing.
class DeviceKey
{
public:
    enum class WriteOutcome
    {
        Written,
        SubkeyNotCreated,
        ValueNotSet
    };

    virtual ~DeviceKey() = default;
    // A 4-byte value of a subkey; nothing when the subkey or the value is missing.
    virtual std::optional<uint32_t> readDword(const std::string& subkey, const std::string& name) const = 0;
    // Creates or opens the subkey, sets the value and flushes it to the store.
    virtual WriteOutcome writeDword(const std::string& subkey, const std::string& name, uint32_t value) = 0;
};

// Every PCI device of the machine, read once; the list and its indices stay valid for its life.
class PciDeviceList
{
public:
    virtual ~PciDeviceList() = default;
    virtual const std::vector<PciDevice>& devices() const = 0;
    // The device's hardware key; nothing when it cannot be opened with that access.
    virtual std::unique_ptr<DeviceKey> openHardwareKey(size_t index, DeviceKeyAccess access) = 0;
};

// The devices of this machine. On Windows, every PCI device set up on it. Elsewhere the sysfs tree
// under ORVA_SYSFS_ROOT (else /sys), plus the devices whose keys the machine's registry keeps.
std::unique_ptr<PciDeviceList> openPciDeviceList();

#ifndef _WIN32
class Registry;

// The devices under <sysfsRoot>/bus/pci/devices, their slots from <sysfsRoot>/bus/pci/slots, and the
// devices installed earlier as the registry's machine hive keeps them
// (SYSTEM\CurrentControlSet\Enum\PCI\<hardware id>\<instance>).
std::unique_ptr<PciDeviceList> openSysfsPciDeviceList(const std::filesystem::path& sysfsRoot,
                                                      Registry& registry);

std::filesystem::path sysfsRoot();
#endif

// Where a device's keys live in the machine hive; the instance id is the hardware id, a
// backslash, and the device's sysfs address ("0000:03:00.0").
inline constexpr const char* pciEnumKey = "SYSTEM\\CurrentControlSet\\Enum";
std::string pciInstanceKey(const std::string& instanceId);
std::string pciHardwareKey(const std::string& instanceId);

// The installation record of a device instance, as set up when its driver was installed.
inline constexpr const char* pciHardwareIdValue = "HardwareID";
inline constexpr const char* pciLocationValue = "LocationInformation";
inline constexpr const char* pciUiNumberValue = "UINumber";
inline constexpr const char* pciClassGuidValue = "ClassGUID";
inline constexpr const char* mediaClassGuid = "{4d36e96c-e325-11ce-bfc1-08002be10318}";

// "PCI bus 3, device 0, function 0" from "0000:03:00.0"; nothing for another form.
std::optional<std::string> pciLocationFromAddress(const std::string& address);

} // namespace orva::platform
