#pragma once

// The settings the card driver reads from each card's device key when it starts ("Topology",
// "MIDI", "DeviceCount", "NumWaveDevices" under "Settings"), and the record an installation leaves
// for each card, so that a card taken out later is still known.

#include "orva/sim/MachineDescription.h"

#include <cstdint>
#include <string>

namespace orva::platform
{
class Registry;
}

namespace orva::sim
{

struct DriverSettings
{
    bool topology = true;      // the topology (mixer) interface is offered
    bool midi = true;          // MIDI devices are offered
    uint32_t deviceCount = 16; // the driver's channel count: 16, 24 or 32
    uint32_t waveDevices = 8;  // wave devices made: 1 .. deviceCount / 2
    bool operator==(const DriverSettings&) const = default;
};

// The card's PCI identity as this machine's device tree shows it.
inline constexpr uint16_t makerVendorId = 0x1E7B;
std::string pciAddress(const AdapterDescription& card); // "0000:03:00.0" from its bus
std::string pciHardwareId(const AdapterDescription& card);
std::string pciInstanceId(const AdapterDescription& card);

// What the driver takes at its start: the stored values, the driver's defaults where a value is
// missing or out of range (MIDI is off by default on the Thunderbolt and Tessel families).
DriverSettings readDriverSettings(const AdapterDescription& card, const platform::Registry& registry);

// Records the card's installation (hardware id, location, slot number) in the machine hive; false
// when the hive may not be written.
bool recordInstallation(const AdapterDescription& card, platform::Registry& registry);

} // namespace orva::sim
