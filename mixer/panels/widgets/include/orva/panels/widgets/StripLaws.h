#pragma once

// The laws every strip section shares: level text, the send law between a fader and pan and the two
// sends a card stores, its reverse, and the texts of a stream's format word.

#include <cstdint>
#include <string>

namespace orva
{

// Send and output volumes are tenths of a dB; this value and below mean silence.
inline constexpr int volumeOff = -960;
inline constexpr int volumeMax = 120;
inline constexpr int panMax = 128;

// "off" at -70.0 dB and below, else "%2.1f" of the value in dB ("12.0", "-0.5").
std::string formatLevel(int tenths);

struct SendLevels
{
    int16_t volume = 0; // the louder side, after clamping: -960 at or below -60.0 dB
    int16_t left = 0;
    int16_t right = 0;
    bool faderAtBottom = false; // the fader shows -60.0 dB
};

// From a fader position in dB and a pan from -128 to 128 to the two sends.
SendLevels sendsFromFader(double faderDb, int pan);

struct SendDisplay
{
    enum class Kind
    {
        Off,    // both sends silent: fader at its bottom, pan untouched
        Centre, // equal sends
        Panned,
    };
    Kind kind = Kind::Off;
    int pan = 0;
    std::string panTooltip; // "Center", "64R", "-64L"
    double faderDb = 0.0;
    int levelTenths = volumeOff;
};

// From two sends read back to the fader, pan and level text that show them. Values below -960 count
// as -960: they are just as silent, and the law would otherwise divide by zero.
SendDisplay displayForSends(int left, int right);

// "ASIO", "Dolby Digital", "WMA" or "24 bit Stereo" and the like.
std::string streamFormatText(uint32_t format);
// An application runs the stream through the low-latency driver.
constexpr bool streamFormatLit(uint32_t format)
{
    return (format & (1u << 19)) != 0;
}

// "Dropout 3".
std::string dropoutText(uint32_t counter);

} // namespace orva
