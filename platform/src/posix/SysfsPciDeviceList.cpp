#include "orva/platform/BoundedFile.h"
#include "orva/platform/PciDeviceList.h"
#include "orva/platform/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <system_error>

namespace orva::platform
{
namespace
{

namespace fs = std::filesystem;

// The first word of an attribute; none when the file is not a regular one of at most a page (a
// planted pipe or device is never read, so the list never hangs or grows without end).
std::optional<std::string> readAttribute(const fs::path& file)
{
    std::string bytes;
    if (readRegularFile(file, maxAttributeBytes, bytes) != FileRead::read)
        return std::nullopt;
    std::istringstream in(bytes);
    std::string word;
    if (!(in >> word))
        return std::nullopt;
    return word;
}

std::optional<unsigned long> readHexFile(const fs::path& file)
{
    const std::optional<std::string> word = readAttribute(file);
    if (!word)
        return std::nullopt;
    const std::string& text = *word;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (end == text.c_str() || *end != '\0')
        return std::nullopt;
    return value;
}

std::string hex(unsigned long value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*lX", digits, value & 0xFFFFFFFFul);
    return text;
}

// "PCI\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01" from the device's sysfs attributes.
std::optional<std::string> hardwareIdOf(const fs::path& device)
{
    const auto vendor = readHexFile(device / "vendor");
    const auto id = readHexFile(device / "device");
    if (!vendor || !id)
        return std::nullopt;
    std::string text = "PCI\\VEN_" + hex(*vendor, 4) + "&DEV_" + hex(*id, 4);
    const auto subVendor = readHexFile(device / "subsystem_vendor");
    const auto subDevice = readHexFile(device / "subsystem_device");
    if (subVendor && subDevice)
        text += "&SUBSYS_" + hex(*subDevice, 4) + hex(*subVendor, 4);
    if (const auto revision = readHexFile(device / "revision"))
        text += "&REV_" + hex(*revision, 2);
    return text;
}

// Slot numbers by the "domain:bus:device" address their slot holds.
std::map<std::string, uint32_t> slotNumbers(const fs::path& slots)
{
    std::map<std::string, uint32_t> numbers;
    std::error_code ec;
    for (const auto& slot : fs::directory_iterator(slots, ec))
    {
        const std::string name = slot.path().filename().string();
        char* end = nullptr;
        const unsigned long number = std::strtoul(name.c_str(), &end, 10);
        if (end == name.c_str() || *end != '\0' || number == 0 || number > 0xFFFFFFFFul)
            continue;
        if (const std::optional<std::string> address = readAttribute(slot.path() / "address"))
            numbers[*address] = uint32_t(number);
    }
    return numbers;
}

bool sameText(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

std::string addressOf(const std::string& instanceId)
{
    const size_t slash = instanceId.rfind('\\');
    return slash == std::string::npos ? instanceId : instanceId.substr(slash + 1);
}

class RegistryDeviceKey final : public DeviceKey
{
public:
    RegistryDeviceKey(Registry& registry, std::string key) : registry(registry), key(std::move(key)) {}

    std::optional<uint32_t> readDword(const std::string& subkey, const std::string& name) const override
    {
        return registry.getDword(RegistryRoot::LocalMachine, key + "\\" + subkey, name);
    }

    WriteOutcome writeDword(const std::string& subkey, const std::string& name, uint32_t value) override
    {
        const std::string path = key + "\\" + subkey;
        if (!registry.createKey(RegistryRoot::LocalMachine, path))
            return WriteOutcome::SubkeyNotCreated;
        if (!registry.set(RegistryRoot::LocalMachine, path, name, RegistryValue::ofDword(value)))
            return WriteOutcome::ValueNotSet;
        return WriteOutcome::Written;
    }

private:
    Registry& registry;
    std::string key;
};

class SysfsPciDeviceList final : public PciDeviceList
{
public:
    SysfsPciDeviceList(const fs::path& root, Registry& registry) : registry(registry)
    {
        struct Entry
        {
            PciDevice device;
            std::string instanceId;
        };
        std::vector<Entry> entries;
        const auto slots = slotNumbers(root / "bus" / "pci" / "slots");
        std::error_code ec;
        for (const auto& item : fs::directory_iterator(root / "bus" / "pci" / "devices", ec))
        {
            const std::string address = item.path().filename().string();
            const auto hardwareId = hardwareIdOf(item.path());
            const auto location = pciLocationFromAddress(address);
            if (!hardwareId || !location)
                continue;
            const auto slot = slots.find(address.substr(0, address.rfind('.')));
            entries.push_back({{*hardwareId, *location, slot != slots.end() ? slot->second : 0, true},
                               *hardwareId + "\\" + address});
        }
        // Installed earlier and not present now: what the installation recorded.
        const std::string pciKey = std::string(pciEnumKey) + "\\PCI";
        for (const std::string& idKey : registry.subkeys(RegistryRoot::LocalMachine, pciKey))
            for (const std::string& instance :
                 registry.subkeys(RegistryRoot::LocalMachine, pciKey + "\\" + idKey))
            {
                const std::string instanceId = "PCI\\" + idKey + "\\" + instance;
                if (std::any_of(entries.begin(), entries.end(),
                                [&](const Entry& e) { return sameText(e.instanceId, instanceId); }))
                    continue;
                const std::string key = pciInstanceKey(instanceId);
                PciDevice device;
                device.hardwareId = registry.getString(RegistryRoot::LocalMachine, key, pciHardwareIdValue)
                                        .value_or("PCI\\" + idKey);
                device.location =
                    registry.getString(RegistryRoot::LocalMachine, key, pciLocationValue).value_or("");
                device.uiNumber =
                    registry.getDword(RegistryRoot::LocalMachine, key, pciUiNumberValue).value_or(0);
                device.present = false;
                entries.push_back({std::move(device), instanceId});
            }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b)
                  {
                      const std::string left = addressOf(a.instanceId), right = addressOf(b.instanceId);
                      return left != right ? left < right : a.instanceId < b.instanceId;
                  });
        for (Entry& e : entries)
        {
            list.push_back(std::move(e.device));
            instanceIds.push_back(std::move(e.instanceId));
        }
    }

    const std::vector<PciDevice>& devices() const override { return list; }

    std::unique_ptr<DeviceKey> openHardwareKey(size_t index, DeviceKeyAccess) override
    {
        // Opening never fails here: a store that may not be written says so when the settings
        // subkey is created, as a key opened without the rights would on a write.
        if (index >= list.size())
            return nullptr;
        return std::make_unique<RegistryDeviceKey>(registry, pciHardwareKey(instanceIds[index]));
    }

private:
    Registry& registry;
    std::vector<PciDevice> list;
    std::vector<std::string> instanceIds;
};

} // namespace

fs::path sysfsRoot()
{
    if (const char* dir = std::getenv("ORVA_SYSFS_ROOT"); dir != nullptr && *dir != '\0')
        return dir;
    return "/sys";
}

std::unique_ptr<PciDeviceList> openSysfsPciDeviceList(const fs::path& root, Registry& registry)
{
    return std::make_unique<SysfsPciDeviceList>(root, registry);
}

std::unique_ptr<PciDeviceList> openPciDeviceList()
{
    return openSysfsPciDeviceList(sysfsRoot(), systemRegistry());
}

} // namespace orva::platform
