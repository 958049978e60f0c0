/*
 * Decides from device ids and firmware which cards keep a configuration word and which are offered
 * channel modes.
 */
#include "orva/dialogs/ConfigurationWord.h"

#include "orva/driver/AdapterCatalogue.h"

namespace orva::configuration_word
{

bool cardStoresWord(uint16_t windowDeviceId, uint16_t firmwareRevision)
{
    const uint16_t id = windowDeviceId & 0xFF;
    if (id == card::device_ids::tesselE || id == card::device_ids::tesselESrc ||
        id == card::device_ids::tesselE50)
    {
        // Revision 0x0B0C splits into major 0x0C = 12 and minor 0x0B = 11, the lowest that passes;
        // from major 13 on the minor no longer matters.
        const int major = firmwareRevision & 0xFF;
        const int minor = (firmwareRevision >> 8) & 0x3F;
        return (major == 12 && minor >= 11) || major >= 13;
    }
    return id == card::device_ids::otTB || id == card::device_ids::selaA || id == card::device_ids::selaB ||
           id == card::device_ids::unnamed53;
}

bool offersChannelModes(uint16_t deviceId)
{
    if (card::IsTesselEFamily(deviceId) || deviceId == card::device_ids::selaA ||
        deviceId == card::device_ids::selaB)
        return true;
    // zephraN is excluded by its full id, since the low byte alone cannot tell such variants
    // apart.
    return (deviceId & 0xFF) == card::device_ids::otTB && deviceId != card::device_ids::zephraN;
}

} // namespace orva::configuration_word
