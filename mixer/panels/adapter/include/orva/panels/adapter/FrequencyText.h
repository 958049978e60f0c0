#pragma once

#include <cstdint>
#include <string>

namespace orva
{

// A measured frequency as the adapter panel shows it: rounded to a step that suits its size
// ("44.1 kHz", "1.2 MHz", "999 Hz"); 0 is "Not Present".
std::string frequencyText(uint32_t hertz);

// An SRC ratio in unsigned 16.16 fixed point as "1.000 : 1".
std::string srcRatioText(uint32_t ratio);

} // namespace orva
