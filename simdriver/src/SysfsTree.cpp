/*
 * Writes a device tree in the layout of Linux sysfs that describes the given cards and their
 * driver settings. The old tree is removed first, then each card gets a device folder with its
 * attributes and, if it has a slot, a slot entry that leads back to it. The first failure ends the
 * work with a message in error, and what was written until then stays.
 */
#include "orva/sim/SysfsTree.h"

#include "orva/platform/AtomicFile.h"
#include "orva/platform/FolderCreation.h"

#include <cstdio>
#include <system_error>

namespace orva::sim
{
namespace
{

namespace fs = std::filesystem;

// Pads with zeros to the given number of digits: 0x30 with four becomes "0x0030".
std::string hexWord(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

bool writeAttribute(const fs::path& file, const std::string& text, std::string& error)
{
    // A reader of the tree sees an attribute whole or not at all; a link in its place is replaced.
    // The tree serves the user's own programs, so it is the user's alone wherever it lies.
    return platform::writeFileAtomically(file, text + "\n", error, 0600);
}

} // namespace

bool publishSysfsTree(const fs::path& root,
                      const std::vector<std::pair<AdapterDescription, DriverSettings>>& cards,
                      std::string& error)
{
    const fs::path pci = root / "bus" / "pci";
    std::error_code ec;
    // Clears the old tree so that cards no longer described don't linger. Only bus/pci is removed;
    // anything else under root is left alone.
    fs::remove_all(pci, ec);
    if (!platform::createFolders(pci / "devices") || !platform::createFolders(pci / "slots"))
    {
        error = pci.string() + ": cannot create the device tree";
        return false;
    }
    for (const auto& [card, settings] : cards)
    {
        const std::string address = pciAddress(card);
        const fs::path device = pci / "devices" / address;
        // Creating the inner folder creates the device folder as well, so both exist before
        // attributes are written to either.
        if (!platform::createFolders(device / "orva"))
        {
            error = (device / "orva").string() + ": cannot create the device tree";
            return false;
        }
        // Names with "orva/" land in the driver's own subfolder. Switches are written as 1 or 0.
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
        // Slot 0 means the card has no slot, so no entry is made.
        if (card.slot != 0)
        {
            const fs::path slot = pci / "slots" / std::to_string(card.slot);
            if (!platform::createFolders(slot))
            {
                error = slot.string() + ": cannot create the device tree";
                return false;
            }
            // A slot's address leaves out the function number: a device at 0000:03:00.0 is listed
            // as 0000:03:00.
            if (!writeAttribute(slot / "address", address.substr(0, address.rfind('.')), error))
                return false;
        }
    }
    return true;
}

} // namespace orva::sim
