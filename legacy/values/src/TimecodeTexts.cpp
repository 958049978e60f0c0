/*
 * Converts sample counts to and from time text with hundredths, and packed hour, minute, second
 * and frame words to and from text with colons. Parsing is lenient: takeField cuts the text apart
 * from the left and fieldValue reads each piece, with missing or unreadable ones counting as 0.
 */
#include "orva/legacy/values/TimecodeTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orva::legacy::values
{

namespace
{
// The leading decimal digits of a field; anything else reads as 0, as an empty field does.
uint32_t fieldValue(std::string_view field)
{
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    // On failure or overflow from_chars leaves value alone, so the 0 stands.
    uint32_t value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// Splits at the first separator; the rest is empty when there is none.
std::string_view takeField(std::string_view& text, char separator)
{
    const size_t at = text.find(separator);
    // When at is npos, substr takes the whole text.
    const std::string_view field = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
    return field;
}
} // namespace

std::string DisplayTimecode(uint32_t samples, uint32_t sampleRate)
{
    // k is the samples per hundredth of a second, rounded, and d the samples per second built from
    // it. At 44100 k is 441, so 2712150 samples give 0:01:01.50. Rates below 50 make k 0, and the
    // text stays at zero.
    const uint64_t k = (static_cast<uint64_t>(sampleRate) + 50) / 100;
    const uint64_t d = 100 * k;
    uint64_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    if (d != 0)
    {
        hours = samples / d / 3600;
        minutes = samples / d / 60 % 60;
        seconds = samples / d % 60;
        hundredths = samples / k % 100;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%01llu:%02llu:%02llu.%02llu", static_cast<unsigned long long>(hours),
                  static_cast<unsigned long long>(minutes), static_cast<unsigned long long>(seconds),
                  static_cast<unsigned long long>(hundredths));
    return text;
}

uint32_t ChangeTimecodeSamples(std::string_view text, uint32_t sampleRate)
{
    // The same rounded rate as in DisplayTimecode, so 0:01:01.50 at 44100 gives 2712150 again.
    const uint64_t d = 100 * ((static_cast<uint64_t>(sampleRate) + 50) / 100);
    const uint64_t hours = fieldValue(takeField(text, ':'));
    const uint64_t minutes = fieldValue(takeField(text, ':'));
    const uint64_t seconds = fieldValue(takeField(text, '.'));
    const uint64_t hundredths = fieldValue(text);
    return static_cast<uint32_t>((seconds + 60 * minutes + 3600 * hours) * d + hundredths * d / 100);
}

std::string packedTimecodeText(uint32_t word)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u:%02u", (word >> 24) & 0xFF, (word >> 16) & 0xFF,
                  (word >> 8) & 0xFF, word & 0xFF);
    return text;
}

uint32_t ChangeTimeCode(std::string_view text)
{
    const uint32_t hours = fieldValue(takeField(text, ':'));
    const uint32_t minutes = fieldValue(takeField(text, ':'));
    const uint32_t seconds = fieldValue(takeField(text, ':'));
    const uint32_t frames = fieldValue(text);
    // Fields are masked, not clamped, to fit their bits: 70 minutes become 6.
    return (hours & 0x1F) << 24 | (minutes & 0x3F) << 16 | (seconds & 0x3F) << 8 | (frames & 0x1F);
}

std::string frameRateText(uint32_t milliFramesPerSecond)
{
    const double f = milliFramesPerSecond * 0.001;
    if (f > 49.9)
        return " Unknown ";
    // Rounds to whole frames, so 29970 gives 30 fps.
    return " " + std::to_string(std::lround(f)) + " fps ";
}

} // namespace orva::legacy::values
