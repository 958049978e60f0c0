/*
 * Turns a PCI address into readable location text and builds a device instance's registry keys.
 */
#include "orva/platform/PciDeviceList.h"

#include <cstdio>

namespace orva::platform
{

std::optional<std::string> pciLocationFromAddress(const std::string& address)
{
    unsigned domain = 0, bus = 0, device = 0, function = 0;
    int consumed = 0;
    // The %n count is not part of the result, so comparing it with the length rejects trailing
    // text; 0000:0a:00.1 yields bus 10, device 0, function 1.
    if (std::sscanf(address.c_str(), "%4x:%2x:%2x.%1x%n", &domain, &bus, &device, &function, &consumed) !=
            4 ||
        size_t(consumed) != address.size())
        return std::nullopt;
    return "PCI bus " + std::to_string(bus) + ", device " + std::to_string(device) + ", function " +
           std::to_string(function);
}

std::string pciInstanceKey(const std::string& instanceId)
{
    return std::string(pciEnumKey) + "\\" + instanceId;
}

std::string pciHardwareKey(const std::string& instanceId)
{
    return pciInstanceKey(instanceId) + "\\Device Parameters";
}

} // namespace orva::platform
