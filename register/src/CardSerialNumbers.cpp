/*
 * Collects the numbers by walking the mixer devices in index order, opening each matching one in
 * turn through the single mixer object the caller lends. The helper queries whichever device is
 * open at that moment, so it has to run between Open and Close. The product id travels with the
 * word read from the card because it decides how that word is converted.
 */
#include "orva/register/CardSerialNumbers.h"

#include "orva/mixerapi/LineControls.h"
#include "orva/register/WizardPages.h"

#include <cstring>

namespace orva::registration
{
namespace
{

std::optional<uint32_t> serialOfOpenCard(mixerapi::CMixerAPI& mixer, uint16_t productId)
{
    MIXERLINEA line{};
    line.cbStruct = sizeof(line);
    line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_UNDEFINED;
    if (mixer.GetLineInfo(&line, MIXER_GETLINEINFOF_COMPONENTTYPE) != MMSYSERR_NOERROR || line.cControls == 0)
        return std::nullopt;
    const auto controls = mixerapi::readLineControls(mixer, line);
    if (!controls)
        return std::nullopt;
    for (const MIXERCONTROLA& control : *controls)
    {
        // The bound covers a name that fills the whole array without a terminator; a longer name
        // such as "Serial Number 2" does not match.
        if (std::strncmp(control.szName, "Serial Number", sizeof(control.szName)) != 0)
            continue;
        DWORD value = 0;
        MIXERCONTROLDETAILS details{};
        details.cbStruct = sizeof(details);
        details.dwControlID = control.dwControlID;
        details.cChannels = 1;
        details.cbDetails = sizeof(value);
        details.paDetails = &value;
        if (mixer.GetControlDetails(&details, MIXER_GETCONTROLDETAILSF_VALUE) != MMSYSERR_NOERROR)
            return std::nullopt;
        return cardSerialNumber(value, productId);
    }
    return std::nullopt;
}

} // namespace

std::vector<uint32_t> readCardSerialNumbers(mixerapi::CMixerAPI& mixer)
{
    std::vector<uint32_t> serials;
    const UINT devices = mixer.GetNumDevs();
    for (UINT device = 0; device < devices; ++device)
    {
        MIXERCAPSA caps{};
        if (mixer.GetDevCaps(device, &caps, sizeof(caps)) != MMSYSERR_NOERROR ||
            caps.wMid != makerManufacturerId)
            continue;
        if (mixer.Open(device, 0, 0, 0) != MMSYSERR_NOERROR)
            continue;
        // The helper returns early in several places but never closes the device, so the Close
        // below must run whether or not a serial came back.
        if (const auto serial = serialOfOpenCard(mixer, caps.wPid))
            serials.push_back(*serial);
        mixer.Close();
    }
    return serials;
}

void applyCardSerialNumbers(const std::vector<uint32_t>& serials, RegistrationRecords& records)
{
    // With two serials only SN1 and SN2 change; a fifth serial is dropped.
    for (size_t i = 0; i < serials.size() && i < records.serials.size(); ++i)
    {
        records.serials[i].value = serials[i];
        records.serials[i].userTyped = false;
    }
}

} // namespace orva::registration
