#pragma once

// The sample clock rates of the rate combo and the buffer sizes of the Buffer Size menu.

#include <array>
#include <cstdint>
#include <optional>

namespace orva::legacy::values
{

extern const std::array<uint32_t, 12> glSampleRates;
extern const std::array<uint32_t, 6> glBufferSizes;

// The entry equal to the value, if any.
std::optional<int> sampleRateIndex(uint32_t rate);
std::optional<int> bufferSizeIndex(uint32_t size);
// The rate of a combo selection; none for a selection outside the list (no selection is -1).
std::optional<uint32_t> sampleRateAt(int index);

} // namespace orva::legacy::values
