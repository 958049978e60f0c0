#pragma once

// One poll tick of the shown adapter: the clock rate, then the fast block, or the slow block when
// the last slow one is 250 ms old.

#include "orva/card/SharedControlsBlock.h"

#include <cstdint>
#include <functional>

namespace orva
{
class CMixerAPI;
}

namespace orva::app
{

inline constexpr int pollPeriodMs = 16;
inline constexpr uint32_t slowBlockPeriodMs = 250;

class PollSchedule
{
public:
    // The first tick after construction reads the slow block.
    explicit PollSchedule(uint32_t nowMs) : lastSlowRead(nowMs - 300) {}

    // Whether the tick at `nowMs` reads the slow block; if so, it counts as the last slow read.
    // The millisecond counter may wrap; differences stay right across the wrap.
    bool takeSlow(uint32_t nowMs)
    {
        if (nowMs - lastSlowRead < slowBlockPeriodMs)
            return false;
        lastSlowRead = nowMs;
        return true;
    }

    void restart(uint32_t nowMs) { lastSlowRead = nowMs - 300; }

private:
    uint32_t lastSlowRead;
};

struct PollResult
{
    bool slow = false;
    // Either read failed: the driver is gone and the program ends.
    bool driverLost = false;
    // Rate-combo item of the adapter's clock rate, 0 when the rate is not in the list.
    int rateItem = 0;
};

// Two driver requests in one batch (one round trip); on failure the block is left zeroed.
PollResult pollAdapter(CMixerAPI& api, int adapter, PollSchedule& schedule, uint32_t nowMs,
                       card::SharedControlsBlock& block);

} // namespace orva::app
