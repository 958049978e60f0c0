/*
 * Turns an output pair's number into the caption and tooltip of its select button, counting analog
 * pairs first and digital pairs after them.
 */
#include "orva/panels/strips/OutputPairLabels.h"

#include "orva/driver/AdapterCatalogue.h"

#include <cstdio>

namespace orva
{

// Returns how many leading pairs are analog, or -1 when all of them are. The card's own id is
// tested first; the unit's id counts only when no card id matched.
int analogOutputPairs(uint16_t d, uint16_t u)
{
    if (d == card::device_ids::selaB)
        return 1;
    if (d == card::device_ids::selaA)
        return 2;
    if (d == card::device_ids::zephra8)
        return 4;
    if (d == card::device_ids::zephra16)
        return 8;
    if (d == card::device_ids::zephraN)
        return -1;
    if (u == card::unit_ids::zephra8)
        return 4;
    if (u == card::unit_ids::zephra16)
        return 8;
    return 0;
}

OutputPairLabel labelOutputPair(uint16_t deviceId, uint16_t unitId, int p)
{
    // With 8 analog pairs, pair 7 reads "15  AOut  16" and pair 8 starts the digital count again
    // at 1.
    const int k = analogOutputPairs(deviceId, unitId);
    char caption[64];
    char tooltip[128];
    if (k < 0 || p < k)
    {
        std::snprintf(caption, sizeof(caption), "%d  AOut  %d", 2 * p + 1, 2 * p + 2);
        std::snprintf(tooltip, sizeof(tooltip), "Analog Out %d+%d\n\nClick to select current output.",
                      2 * p + 1, 2 * p + 2);
    }
    else
    {
        std::snprintf(caption, sizeof(caption), "Digital Out %d", p - k + 1);
        std::snprintf(tooltip, sizeof(tooltip),
                      "Digital Out %d Left+Right\n\nClick to select current output.", p - k + 1);
    }
    return {caption, tooltip};
}

} // namespace orva
