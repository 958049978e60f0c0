/*
 * Writes a folder tree shaped like the PCI part of sysfs, with a device folder for each card and a
 * slot entry for each card whose slot number is not 0. The old bus/pci folder is removed first, so
 * cards of an earlier machine do not linger. The first attribute that cannot be written ends the
 * work, with the reason in error and a partial tree left behind.
 */
#include "orva/sim/SysfsTree.h"

#include "orva/platform/AtomicFile.h"

#include <cstdio>
#include <system_error>

namespace orva::sim
{
namespace
{

namespace fs = std::filesystem;

// The width covers the digits without the prefix: 0x30 with 4 digits gives 0x0030.
std::string hexWord(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

bool writeAttribute(const fs::path& file, const std::string& text, std::string& error)
{
    // A reader of the tree sees an attribute whole or not at all; a link in its place is replaced.
    return platform::writeFileAtomically(file, text + "\n", error, 0644);
}

} // namespace

bool publishSysfsTree(const fs::path& root,
                      const std::vector<std::pair<AdapterDescription, DriverSettings>>& cards,
                      std::string& error)
{
    const fs::path pci = root / "bus" / "pci";
    std::error_code ec;
    fs::remove_all(pci, ec);
    fs::create_directories(pci / "devices", ec);
    fs::create_directories(pci / "slots", ec);
    // The calls above overwrite ec one after the other, so this test decides whether the folders
    // are there.
    if (!fs::is_directory(pci / "devices") || !fs::is_directory(pci / "slots"))
    {
        error = pci.string() + ": cannot create the device tree";
        return false;
    }
    for (const auto& [card, settings] : cards)
    {
        const std::string address = pciAddress(card);
        const fs::path device = pci / "devices" / address;
        // Creates the device folder as the parent too, so both kinds of attribute have a place.
        fs::create_directories(device / "orva", ec);
        const std::pair<const char*, std::string> attributes[] = {
            {"vendor", hexWord(makerVendorId, 4)},
            {"device", hexWord(card.deviceId, 4)},
            {"subsystem_vendor", hexWord(makerVendorId, 4)},
            {"subsystem_device", hexWord(card.deviceId, 4)},
            {"revision", hexWord(1, 2)},
            {"orva/topology", std::to_string(settings.topology ? 1 : 0)},
            {"orva/midi", std::to_string(settings.midi ? 1 : 0)},
            {"orva/device_count", std::to_string(settings.deviceCount)},
            {"orva/wave_devices", std::to_string(settings.waveDevices)},
        };
        for (const auto& [name, text] : attributes)
            if (!writeAttribute(device / name, text, error))
                return false;
        if (card.slot != 0)
        {
            const fs::path slot = pci / "slots" / std::to_string(card.slot);
            fs::create_directories(slot, ec);
            // A slot names a device without its function: 0000:05:00.0 is written as 0000:05:00.
            if (!writeAttribute(slot / "address", address.substr(0, address.rfind('.')), error))
                return false;
        }
    }
    return true;
}

} // namespace orva::sim
