/*
 * Clearing happens only inside update, so the polls must go on after an overload ends.
 */
#include "orva/panels/widgets/OverloadCounter.h"

namespace orva
{

OverloadCounter::Change OverloadCounter::update(bool overloaded, uint32_t nowMs)
{
    Change change;
    if (overloaded)
    {
        if (overloads < maxCount)
            ++overloads;
        // Restarts the wait even when the count is already at its maximum.
        lastOverloadMs = nowMs;
        change.boxChanged = true;
    }
    // Unsigned difference, so the millisecond counter may wrap.
    if (overloads != 0 && nowMs - lastOverloadMs > clearAfterMs)
    {
        // With the last overload at 5000, a poll at 7000 keeps the count and one at 7001 clears
        // it.
        overloads = 0;
        change.meterCleared = true;
    }
    return change;
}

} // namespace orva
