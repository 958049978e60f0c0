#pragma once

// Runs the 16 ms poll from the display's frame callbacks, so that one timer drives both the poll and
// the painting it causes. A frame polls when the poll falls due before the middle of the next frame;
// due times advance by whole periods, so the polls average 16 ms whatever the frame rate.

#include "orva/app/PollSchedule.h"

#include <cstdint>

namespace orva::app
{

class PollPacer
{
public:
    // The first poll falls due one period after `nowMs` (the component polls once as it is made).
    explicit PollPacer(uint32_t nowMs) : nextDue(nowMs + pollPeriodMs), lastFrame(nowMs) {}

    // Whether the frame at `nowMs` polls. Differences stay right across the counter's wrap.
    bool takeFrame(uint32_t nowMs)
    {
        const uint32_t frameGap = nowMs - lastFrame;
        lastFrame = nowMs;
        if (static_cast<int32_t>(nowMs + frameGap / 2 - nextDue) < 0)
            return false;
        nextDue += pollPeriodMs;
        // Far behind (a stalled message loop): start afresh instead of polling on every frame to catch up.
        if (static_cast<int32_t>(nowMs - nextDue) >= 0)
            nextDue = nowMs + pollPeriodMs;
        return true;
    }

private:
    uint32_t nextDue;
    uint32_t lastFrame;
};

} // namespace orva::app
