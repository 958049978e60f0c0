#pragma once

// Texts and fader positions of the volume and level controls. Level faders come in two scales,
// told apart by their minimum bound: signed tenths of a dB (minimum -960, -960 = off) or
// attenuation in half-dB steps (0 = 0 dB, above 180 = off).

#include <cstdint>
#include <string>

namespace orva::legacy::values
{

inline constexpr int32_t tenthsOff = -960;
inline constexpr int32_t halfDbOff = 254;
inline constexpr int32_t halfDbLastAudible = 180;

enum class LevelScale
{
    tenthsOfDb,
    halfDbAttenuation
};
LevelScale levelScaleOf(int32_t minimumBound);

// A linear volume 0..65535 in whole dB below full scale: "off" at -96 dB or below, else "-6dB"
// (with the suffix) or "-6".
std::string LinearToTextdB(uint32_t linear, bool withSuffix);

// What a level fader strip shows for one value: the value box text and the fader position 0..100.
struct LevelFaderDisplay
{
    std::string text;
    int position;
};
LevelFaderDisplay levelFaderDisplay(LevelScale scale, int32_t value);

// A level in tenths of a dB as the monitor value boxes show it: "-", "-6.0", "0.0", "+1.5".
std::string tenthsText(int16_t tenths);
// The level indicator of a monitor value box, 0..100 percent.
int monitorLevelPercent(int16_t tenths);

// A horizontal play-mix track bar on the half-dB scale: tooltip ("-3.5dB" or "off") and position.
LevelFaderDisplay playMixHalfDbDisplay(int32_t value);

} // namespace orva::legacy::values
