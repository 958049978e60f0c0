/*
 * Formats frequencies and sample rate converter ratios as text; the rounding step grows with the
 * frequency and the decimals shrink.
 */
#include "orva/panels/adapter/FrequencyText.h"

#include <cstdio>

namespace orva
{
namespace
{

// Adds half the step and cuts to the step.
uint64_t roundToStep(uint32_t value, uint32_t step)
{
    // The 64-bit sum cannot overflow for values near the uint32_t limit.
    return (uint64_t(value) + step / 2) / step * step;
}

std::string printed(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace

std::string frequencyText(uint32_t hertz)
{
    // The thresholds are strict: 1000 prints as 1000 Hz. 1234567 rounds to 1200000 and prints as
    // 1.2 MHz.
    if (hertz > 1000000)
        return printed("%3.1lf MHz", double(roundToStep(hertz, 100000)) / 1e6);
    if (hertz > 23000)
        return printed("%3.1lf kHz", double(roundToStep(hertz, 100)) / 1e3);
    if (hertz > 12000)
        return printed("%3.2lf kHz", double(roundToStep(hertz, 50)) / 1e3);
    if (hertz > 1000)
        return printed("%3.3lf kHz", double(roundToStep(hertz, 25)) / 1e3);
    if (hertz > 0)
        return std::to_string(hertz) + " Hz";
    return "Not Present";
}

std::string srcRatioText(uint32_t ratio)
{
    // The ratio is 16.16 fixed point: 0x00010000 gives 1.000 : 1.
    return printed("%1.3f : 1", double(ratio) / 65536.0);
}

} // namespace orva
