/*
 * Picks the mixer devices that belong to supported cards. qualifyingDevices asks each device for
 * its capabilities and keeps those isQualifyingCard accepts; the two id filters turn an id outside
 * their lists into 0.
 */
#include "orva/legacy/app/CardModel.h"

#include "orva/card/AdapterModels.h"
#include "orva/mixerapi/CMixerAPI.h"

namespace orva::legacy
{

bool isQualifyingCard(const MIXERCAPSA& caps)
{
    using namespace card::mixer_models;
    // The model is the low byte of wPid alone, so 0x0108 is judged as 8.
    const int model = caps.wPid & 0xFF;
    const bool excluded = model == orvaOne || (model >= otTBVanta && model <= unnamed53);
    return caps.wMid == orvaManufacturerId && !excluded && caps.cDestinations > 3;
}

std::vector<UINT> qualifyingDevices(mixerapi::CMixerAPI& api)
{
    std::vector<UINT> devices;
    const UINT count = api.GetNumDevs();
    // Stops early at maximumCards. Unreadable devices are skipped, so the returned numbers can
    // have gaps.
    for (UINT device = 0; device < count && devices.size() < maximumCards; ++device)
    {
        MIXERCAPSA caps{};
        if (api.GetDevCaps(device, &caps, sizeof caps) == MMSYSERR_NOERROR && isQualifyingCard(caps))
            devices.push_back(device);
    }
    return devices;
}

DWORD olinkModuleOrNone(DWORD id)
{
    using namespace card;
    return id == olink_ids::olAdat || id == olink_ids::olAes || id == unit_ids::zephra16 ||
                   id == unit_ids::zephra8
               ? id
               : 0;
}

DWORD zephraOrNone(DWORD id)
{
    return id == card::unit_ids::zephra16 || id == card::unit_ids::zephra8 ? id : 0;
}

} // namespace orva::legacy
