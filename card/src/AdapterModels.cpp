#include "orva/card/AdapterModels.h"

namespace orva::card
{

const char* GetModelName(uint16_t deviceId)
{
    switch (deviceId)
    {
    case device_ids::otTB:
        return "Orva OT-TB";
    case device_ids::orvaTwoA:
        return "OrvaTWO-A";
    case device_ids::orvaTwoB:
        return "OrvaTWO-B";
    case device_ids::orvaTwoC:
        return "OrvaTWO-C";
    case device_ids::pico:
        return "Orva Pico";
    case device_ids::tessel:
        return "Orva Tessel";
    case device_ids::tesselSrc:
        return "Orva Tessel-SRC";
    case device_ids::tesselE:
        return "Orva Tessel-e";
    case device_ids::tesselESrc:
        return "Orva Tessel-e-SRC";
    case device_ids::tesselE50:
        return "Orva Tessel-e-50";
    case device_ids::selaA:
        return "Orva Sela-A";
    case device_ids::selaB:
        return "Orva Sela-B";
    case device_ids::zephra16:
        return "Zephra 16";
    case device_ids::zephra8:
        return "Zephra 8";
    case device_ids::vanta:
        return "Orva OT-TB";
    case device_ids::zephraN:
        return "Zephra(n)";
    default:
        return "Unknown!";
    }
}

bool IsTesselEFamily(uint16_t deviceId)
{
    return deviceId == device_ids::tesselE || deviceId == device_ids::tesselESrc ||
           deviceId == device_ids::tesselE50;
}

AdapterClass ClassifyAdapter(uint16_t deviceId, uint32_t firmwareRevision, bool vantaSwitch)
{
    switch (deviceId)
    {
    case device_ids::otTB:
    case device_ids::selaA:
    case device_ids::selaB:
    case device_ids::zephra16:
    case device_ids::zephra8:
    case device_ids::zephraN:
        return AdapterClass::Supported;
    case device_ids::tesselE:
    case device_ids::tesselESrc:
    case device_ids::tesselE50:
        return (firmwareRevision & 0xFF) >= 9 ? AdapterClass::Supported : AdapterClass::Legacy;
    case device_ids::vanta:
        return vantaSwitch ? AdapterClass::Supported : AdapterClass::Vanta;
    default:
        if (deviceId >= device_ids::orvaTwoA && deviceId <= device_ids::tesselSrc)
            return AdapterClass::Legacy;
        return AdapterClass::Ignored;
    }
}

int GetMaxChannelMode(uint16_t deviceId)
{
    switch (deviceId)
    {
    case device_ids::selaA:
        return 8;
    case device_ids::selaB:
        return 4;
    case device_ids::unnamed53:
        return 16;
    default:
        return 32;
    }
}

} // namespace orva::card
