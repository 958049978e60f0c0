/*
 * Converts between fader steps and 16-bit linear volumes through one ascending table. Step to
 * linear is a clamped index; linear to step is a binary search, rounding down or up. Both searches
 * depend on the table staying sorted.
 */
#include "orva/mixerapi/VolumeTaper.h"

#include <algorithm>

namespace orva::mixerapi
{

const std::array<uint16_t, volumeTaperSteps> gusLinearValues = {
    0,     2,     7,     21,    66,    104,   165,   261,   414,   655,   714,   759,   808,   859,
    913,   956,   1001,  1048,  1098,  1149,  1204,  1260,  1320,  1382,  1447,  1515,  1587,  1661,
    1740,  1822,  1908,  1997,  2092,  2190,  2293,  2379,  2469,  2561,  2658,  2757,  2861,  2968,
    3079,  3195,  3315,  3439,  3568,  3702,  3841,  3985,  4135,  4290,  4451,  4618,  4792,  4971,
    5126,  5286,  5451,  5621,  5796,  5977,  6163,  6355,  6554,  6758,  6969,  7186,  7410,  7641,
    7879,  8125,  8378,  8639,  8909,  9186,  9473,  9768,  10073, 10387, 10711, 11045, 11389, 11744,
    12110, 12488, 12877, 13278, 13692, 14119, 14560, 15013, 15482, 15964, 16462, 16975, 17504, 18050,
    18613, 19193, 19792, 20409, 21045, 21701, 22378, 23075, 23795, 24537, 25302, 26090, 26904, 27743,
    28608, 29499, 30419, 31368, 32345, 33354, 34394, 35466, 36572, 37712, 38888, 40100, 41350, 42640,
    43969, 45340, 46753, 48211, 49714, 51264, 52862, 54510, 56210, 57962, 59770, 61633, 63555, 65535};

uint32_t ConvertStepToLinear(int step)
{
    return gusLinearValues[static_cast<size_t>(std::clamp(step, 0, volumeTaperTopStep))];
}

// Rounds down: upper_bound finds the first entry greater than the value and the step before it is
// the answer. For 5 that entry is 7 at index 2, giving step 1. The leading 0 entry keeps the
// result from going below 0.
int ConvertLinearToStep(uint32_t linear)
{
    const uint32_t value = std::min(linear, volumeTaperMaximum);
    const auto above = std::upper_bound(gusLinearValues.begin(), gusLinearValues.end(), value);
    return static_cast<int>(above - gusLinearValues.begin()) - 1;
}

int taperStepAtOrAbove(uint32_t linear)
{
    // The cap must not exceed the last entry, or lower_bound could return the end, an index past
    // the table. For 5 the result is step 2.
    const uint32_t value = std::min(linear, volumeTaperMaximum);
    const auto atOrAbove = std::lower_bound(gusLinearValues.begin(), gusLinearValues.end(), value);
    return static_cast<int>(atOrAbove - gusLinearValues.begin());
}

} // namespace orva::mixerapi
