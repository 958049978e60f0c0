/*
 * Decides from the reported capabilities which mixer devices are used, and reduces OLink device
 * ids to a few accepted ones, with 0 for the rest.
 */
#include "orva/legacy/app/CardModel.h"

#include "orva/mixerapi/CMixerAPI.h"

namespace orva::legacy
{

bool isQualifyingCard(const MIXERCAPSA& caps)
{
    // Just the low byte counts, so a wPid of 0x0106 is model 6.
    const int model = caps.wPid & 0xFF;
    const bool excluded = model == 1 || (model >= 14 && model <= 17);
    return caps.wMid == orvaManufacturerId && !excluded && caps.cDestinations > 3;
}

std::vector<UINT> qualifyingDevices(mixerapi::CMixerAPI& api)
{
    std::vector<UINT> devices;
    const UINT count = api.GetNumDevs();
    for (UINT device = 0; device < count && devices.size() < maximumCards; ++device)
    {
        MIXERCAPSA caps{};
        // A device whose capabilities cannot be read is skipped and takes up none of the
        // maximumCards places.
        if (api.GetDevCaps(device, &caps, sizeof caps) == MMSYSERR_NOERROR && isQualifyingCard(caps))
            devices.push_back(device);
    }
    return devices;
}

DWORD olinkModuleOrNone(DWORD id)
{
    return id == 1 || id == 2 || id == 38 || id == 39 ? id : 0;
}

DWORD zephraOrNone(DWORD id)
{
    return id == 38 || id == 39 ? id : 0;
}

} // namespace orva::legacy
