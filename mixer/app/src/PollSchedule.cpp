/*
 * Reads an adapter's clock rate and its shared controls block in one device call and folds both
 * status codes into one result.
 */
#include "orva/app/PollSchedule.h"

#include "orva/app/RateItems.h"
#include "orva/driver/CMixerAPI.h"

namespace orva::app
{

PollResult pollAdapter(CMixerAPI& api, int adapter, PollSchedule& schedule, uint32_t nowMs,
                       card::SharedControlsBlock& block)
{
    PollResult result;
    block.clear();
    result.slow = schedule.takeSlow(nowMs);
    uint32_t rate = 0;
    const CMixerAPI::TickResults read = api.GetControlAndSharedControls(
        adapter, card::adapterControl(card::CONTROL_CLOCKRATE_SELECT), rate, result.slow, block);
    // Either status being non-zero marks the driver as lost; a failed rate read also leaves
    // rateItem at its default.
    if (read.value != 0)
        result.driverLost = true;
    else
        result.rateItem = rateItemFor(rate);
    if (read.block != 0)
        result.driverLost = true;
    return result;
}

} // namespace orva::app
