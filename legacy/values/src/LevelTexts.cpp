/*
 * Converts levels into texts and fader positions for linear 16-bit values, tenths of a dB and
 * half-dB attenuation steps. The functions hold no state; where the scale matters, the caller
 * passes a LevelScale, which levelScaleOf can supply.
 */
#include "orva/legacy/values/LevelTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orva::legacy::values
{

LevelScale levelScaleOf(int32_t minimumBound)
{
    return minimumBound == tenthsOff ? LevelScale::tenthsOfDb : LevelScale::halfDbAttenuation;
}

std::string LinearToTextdB(uint32_t linear, bool withSuffix)
{
    const uint32_t x = std::min<uint32_t>(linear, 65535);
    const int t = x == 0 ? 0 : static_cast<int>(20.0 * std::log10(static_cast<double>(x)));
    // Full scale 65535 gives t = 96 and so 0 dB, 2 gives -90, and both 0 and 1 land on -96, which
    // reads as off.
    const int n = -96 + t;
    if (n <= -96)
        return "off";
    return std::to_string(n) + (withSuffix ? "dB" : "");
}

LevelFaderDisplay levelFaderDisplay(LevelScale scale, int32_t value)
{
    if (scale == LevelScale::tenthsOfDb)
    {
        if (value / 5 < -99)
            return {"off", 0};
        return {std::to_string(value / 10), std::clamp(value / 5 + 100, 0, 100)};
    }
    if (value >= 0 && value <= halfDbLastAudible)
        return {std::to_string(-(value / 2)), std::clamp(100 - value, 0, 100)};
    return {"off", 0};
}

std::string tenthsText(int16_t tenths)
{
    const int v = tenths;
    if (v < -959)
        return "-";
    if (v == 0)
        return "0.0";
    const int magnitude = v < 0 ? -v : v;
    char text[16];
    // The sign is printed apart, because -5 / 10 is 0 and would lose it: -5 gives -0.5.
    std::snprintf(text, sizeof text, "%c%d.%d", v < 0 ? '-' : '+', magnitude / 10, magnitude % 10);
    return text;
}

int monitorLevelPercent(int16_t tenths)
{
    const int v = tenths;
    // Maps -50 dB to 0 and +12 dB to 100: for -500 the half-dB steps are -124 + 124 = 0.
    return std::clamp(((v - 120) / 5 + 124) * 100 / 124, 0, 100);
}

LevelFaderDisplay playMixHalfDbDisplay(int32_t value)
{
    if (value >= 0 && value <= halfDbLastAudible)
    {
        char text[24];
        std::snprintf(text, sizeof text, "%2.1fdB", -value / 2.0);
        return {text, 100 - std::min(value, 100)};
    }
    return {"off", 0};
}

} // namespace orva::legacy::values
