/*
 * Decides from device ids and firmware revisions which cards can hold a configuration word and
 * which offer a choice of channel mode.
 */
#include "orva/dialogs/ConfigurationWord.h"

#include "orva/driver/AdapterCatalogue.h"

namespace orva::configuration_word
{

bool cardStoresWord(uint16_t windowDeviceId, uint16_t firmwareRevision)
{
    const uint16_t id = windowDeviceId & 0xFF;
    if (id == device_ids::tesselE || id == device_ids::tesselESrc || id == device_ids::tesselE50)
    {
        // The major number is the low byte and the minor bits 8 to 13: 0x0B0C is 12.11 and passes,
        // 0x0A0C is 12.10 and does not.
        const int major = firmwareRevision & 0xFF;
        const int minor = (firmwareRevision >> 8) & 0x3F;
        return (major == 12 && minor >= 11) || major >= 13;
    }
    return id == device_ids::otTB || id == device_ids::selaA || id == device_ids::selaB ||
           id == device_ids::unnamed53;
}

bool offersChannelModes(uint16_t deviceId)
{
    if (IsTesselEFamily(deviceId) || deviceId == device_ids::selaA || deviceId == device_ids::selaB)
        return true;
    return (deviceId & 0xFF) == device_ids::otTB && deviceId != device_ids::zephraN;
}

} // namespace orva::configuration_word
