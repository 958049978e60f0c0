#pragma once

// Frequency counters, clock rates and digital input rates as the value fields show them.

#include <cstdint>
#include <string>

namespace orva::legacy::values
{

// Up to 1 kHz unchanged, up to 1 MHz to the nearest 100 Hz, above to the nearest 100 kHz.
uint32_t RoundFrequency(uint32_t hertz);
// "12.3 MHz", "44.1 kHz", "999 Hz", or "Not Present" for 0.
std::string DisplayFrequency(uint32_t hertz);

} // namespace orva::legacy::values
