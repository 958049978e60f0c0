/*
 * Converts between a fader with a pan and a pair of left and right send levels, and formats
 * levels, stream formats and dropout counts as text. Levels are integers in tenths of a dB. Both
 * directions of the send law count 0.5 dB steps above silence, so displayForSends can recover the
 * fader and, within integer rounding, the pan that sendsFromFader was given.
 */
#include "orva/panels/widgets/StripLaws.h"

#include <algorithm>
#include <cstdio>

namespace orva
{

std::string formatLevel(int tenths)
{
    if (tenths <= -700)
        return "off";
    char text[32];
    std::snprintf(text, sizeof(text), "%2.1f", static_cast<double>(static_cast<float>(tenths) / 10.0f));
    return text;
}

// The side panned towards keeps the fader's level; the other is lowered in proportion to its steps
// above silence. The pan must lie within plus or minus panMax. At -10 dB and pan 64, a is 44, so
// the left side gets 172 * 64 / 128 = 86 steps, or -530.
SendLevels sendsFromFader(double faderDb, int pan)
{
    int16_t v = static_cast<int16_t>(static_cast<int>(faderDb * 10.0));
    if (v > volumeMax)
        v = volumeMax;
    else if (v <= -600)
        v = volumeOff;

    // Attenuation below +12 dB in 0.5 dB steps: 216 is silence.
    const int a = (volumeMax - v) / 5;
    const auto quieter = [a](int towardsEnd)
    { return static_cast<int16_t>(((216 - a) * towardsEnd) / panMax * 5 + volumeOff); };

    SendLevels s;
    s.volume = v;
    s.left = s.right = v;
    if (pan > 0)
        s.left = quieter(panMax - pan);
    else if (pan < 0)
        s.right = quieter(panMax + pan);
    // Step 144 is -60 dB; volumes from there down have already become volumeOff, which gives 216.
    s.faderAtBottom = a >= 144;
    return s;
}

SendDisplay displayForSends(int left, int right)
{
    left = std::max(left, volumeOff);
    right = std::max(right, volumeOff);

    SendDisplay d;
    if (left == volumeOff && right == volumeOff)
    {
        d.kind = SendDisplay::Kind::Off;
        d.faderDb = -96.0;
        d.levelTenths = volumeOff;
        return d;
    }
    if (left == right)
    {
        d.kind = SendDisplay::Kind::Centre;
        d.pan = 0;
        d.panTooltip = "Center";
        d.faderDb = left / 10.0;
        d.levelTenths = left;
        return d;
    }

    // Both at least 0 once the values are clamped, and the larger one above 0.
    const int a = (left - volumeMax) / 5 + 216;
    const int b = (right - volumeMax) / 5 + 216;
    d.kind = SendDisplay::Kind::Panned;
    char text[32];
    if (b > a)
    {
        // Inverts the send law: -530 and -100 become 86 and 172 steps, and (172 - 86) * 128 / 172
        // is pan 64.
        d.pan = ((b - a) * panMax) / b;
        std::snprintf(text, sizeof(text), "%dR", d.pan);
        d.faderDb = right / 10.0;
        d.levelTenths = right;
    }
    else
    {
        d.pan = ((b - a) * panMax) / a;
        std::snprintf(text, sizeof(text), "%dL", d.pan);
        d.faderDb = left / 10.0;
        d.levelTenths = left;
    }
    d.panTooltip = text;
    return d;
}

// The flags are tested before the fields, so a flagged format shows neither bit depth nor
// channels.
std::string streamFormatText(uint32_t f)
{
    if ((f & (1u << 20)) && (f & (1u << 19)))
        return "ASIO";
    if (f & (1u << 17))
        return "Dolby Digital";
    if (f & (1u << 16))
        return "WMA";

    const char* channels = "Unknown";
    switch ((f >> 8) & 0xFF)
    {
    case 1:
        channels = "Mono";
        break;
    case 2:
        channels = "Stereo";
        break;
    case 4:
        channels = "Quad";
        break;
    case 6:
        channels = "5.1";
        break;
    case 8:
        channels = "7.1";
        break;
    case 10:
        channels = "10 Ch";
        break;
    case 12:
        channels = "12 Ch";
        break;
    case 14:
        channels = "14 Ch";
        break;
    case 16:
        channels = "16 Ch";
        break;
    default:
        break;
    }
    char text[48];
    std::snprintf(text, sizeof(text), "%ld bit %s", static_cast<long>(f & 0xFF), channels);
    return text;
}

std::string dropoutText(uint32_t counter)
{
    char text[32];
    std::snprintf(text, sizeof(text), "Dropout %lu", static_cast<unsigned long>(counter));
    return text;
}

} // namespace orva
