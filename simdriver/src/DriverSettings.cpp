#include "orva/sim/DriverSettings.h"

#include "orva/card/AdapterModels.h"
#include "orva/card/WaveDeviceSettings.h"
#include "orva/platform/PciDeviceList.h"
#include "orva/platform/Registry.h"

#include <cstdio>

namespace orva::sim
{
namespace
{

using platform::RegistryRoot;
using platform::RegistryValue;

bool midiByDefault(uint16_t deviceId)
{
    const bool thunderbolt = (deviceId & 0xFF) == card::device_ids::otTB;
    return !(thunderbolt || card::IsTesselEFamily(deviceId) || deviceId == card::device_ids::tessel ||
             deviceId == card::device_ids::tesselSrc);
}

} // namespace

std::string pciAddress(const AdapterDescription& card)
{
    char text[16];
    // The mask keeps the bus at two hex digits: bus 3 gives 0000:03:00.0, twelve characters plus
    // the terminator.
    std::snprintf(text, sizeof text, "0000:%02x:00.0", unsigned(card.pciBus & 0xFF));
    return text;
}

std::string pciHardwareId(const AdapterDescription& card)
{
    char text[64];
    std::snprintf(text, sizeof text, "PCI\\VEN_%04X&DEV_%04X&SUBSYS_%04X%04X&REV_01", unsigned(makerVendorId),
                  unsigned(card.deviceId), unsigned(card.deviceId), unsigned(makerVendorId));
    return text;
}

std::string pciInstanceId(const AdapterDescription& card)
{
    return pciHardwareId(card) + "\\" + pciAddress(card);
}

DriverSettings readDriverSettings(const AdapterDescription& card, const platform::Registry& registry)
{
    const std::string key = platform::pciHardwareKey(pciInstanceId(card)) + "\\Settings";
    auto value = [&](const char* name) { return registry.getDword(RegistryRoot::LocalMachine, key, name); };
    DriverSettings settings;
    settings.topology = value("Topology").value_or(1) != 0;
    settings.midi = value("MIDI").value_or(midiByDefault(card.deviceId) ? 1 : 0) != 0;
    settings.deviceCount = card::takenDeviceCount(value("DeviceCount"));
    settings.waveDevices = card::takenWaveDevices(value("NumWaveDevices"), settings.deviceCount);
    return settings;
}

bool recordInstallation(const AdapterDescription& card, platform::Registry& registry)
{
    const std::string key = platform::pciInstanceKey(pciInstanceId(card));
    const std::optional<std::string> location = platform::pciLocationFromAddress(pciAddress(card));
    const std::pair<const char*, RegistryValue> values[] = {
        {platform::pciHardwareIdValue, RegistryValue::ofString(pciHardwareId(card))},
        {platform::pciLocationValue, RegistryValue::ofString(location.value_or(""))},
        {platform::pciUiNumberValue, RegistryValue::ofDword(card.slot)},
        // The class of sound devices, as an installed card has it: SetupAPI lists no device without one.
        {platform::pciClassGuidValue, RegistryValue::ofString(platform::mediaClassGuid)},
    };
    bool ok = true;
    // Values that already match are not written. The set call stands before ok in the condition,
    // so one failure does not stop the remaining writes.
    for (const auto& [name, v] : values)
        if (registry.get(RegistryRoot::LocalMachine, key, name) != v)
            ok = registry.set(RegistryRoot::LocalMachine, key, name, v) && ok;
    return ok;
}

} // namespace orva::sim
