#include "orva/mixerapi/LineControls.h"

#include <new>

namespace orva::mixerapi
{

std::optional<std::vector<MIXERCONTROLA>> readLineControls(CMixerAPI& api, const MIXERLINEA& line)
{
    std::vector<MIXERCONTROLA> controls;
    if (line.cControls == 0)
        return controls;
    // The count is the driver's word: a record count no memory can hold is a failed read.
    try
    {
        controls.resize(line.cControls);
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
    MIXERLINECONTROLSA query{};
    query.cbStruct = sizeof query;
    query.dwLineID = line.dwLineID;
    query.cControls = line.cControls;
    query.cbmxctrl = sizeof(MIXERCONTROLA);
    query.pamxctrl = controls.data();
    if (api.GetLineControls(&query, MIXER_GETLINECONTROLSF_ALL) != MMSYSERR_NOERROR)
        return std::nullopt;
    return controls;
}

} // namespace orva::mixerapi
