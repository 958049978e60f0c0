#pragma once

// Timecode positions (samples at a rate, or packed hours:minutes:seconds:frames words) as the
// LTC and OLink fields show them, and the words an edited text writes.

#include <cstdint>
#include <string>
#include <string_view>

namespace orva::legacy::values
{

// "h:mm:ss.hh" of a sample position at the rate rounded to 100 Hz; all zero below 50 Hz.
std::string DisplayTimecode(uint32_t samples, uint32_t sampleRate);
// The sample position of an edited "h:mm:ss.hh" text (missing parts 0).
uint32_t ChangeTimecodeSamples(std::string_view text, uint32_t sampleRate);

// "hh:mm:ss:ff" from bytes 3, 2, 1, 0 of a packed word.
std::string packedTimecodeText(uint32_t word);
// The packed word of an edited "hh:mm:ss:ff" text (hours & 0x1F, minutes & 0x3F, ...).
uint32_t ChangeTimeCode(std::string_view text);

// The LTC receiver's frame rate, from milli-frames per second: " 25 fps " or " Unknown ".
std::string frameRateText(uint32_t milliFramesPerSecond);

} // namespace orva::legacy::values
