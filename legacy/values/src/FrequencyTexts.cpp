/*
 * Turns a frequency in hertz into a rounded number or a display text; the two public functions
 * work separately and both pick their unit by size.
 */
#include "orva/legacy/values/FrequencyTexts.h"

#include <cstdio>

namespace orva::legacy::values
{

namespace
{
uint32_t roundTo(uint32_t value, uint32_t unit)
{
    // Adding half a unit before dividing rounds to nearest, so 44150 by 100 gives 44200; 64 bits
    // keep the sum from wrapping near UINT32_MAX.
    const uint64_t rounded = (static_cast<uint64_t>(value) + unit / 2) / unit * unit;
    return rounded > UINT32_MAX ? UINT32_MAX / unit * unit : static_cast<uint32_t>(rounded);
}
} // namespace

uint32_t RoundFrequency(uint32_t hertz)
{
    if (hertz <= 1000)
        return hertz;
    if (hertz <= 1000000)
        return roundTo(hertz, 100);
    return roundTo(hertz, 100000);
}

std::string DisplayFrequency(uint32_t hertz)
{
    char text[32];
    if (hertz > 1000000)
        std::snprintf(text, sizeof text, "%3.1f MHz", hertz * 1e-6);
    else if (hertz > 1000)
        std::snprintf(text, sizeof text, "%3.1f kHz", hertz * 0.001);
    else if (hertz != 0)
        std::snprintf(text, sizeof text, "%u Hz", static_cast<unsigned>(hertz));
    else
        return "Not Present";
    return text;
}

} // namespace orva::legacy::values
