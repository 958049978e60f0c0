/*
 * Holds tables of sample rates and buffer sizes and converts between a value and its index;
 * reordering or inserting entries changes the indices callers get.
 */
#include "orva/legacy/values/RateTables.h"

#include <algorithm>

namespace orva::legacy::values
{

const std::array<uint32_t, 12> glSampleRates = {8000,  11025, 16000, 22050,  32000,  44100,
                                                48000, 88200, 96000, 176400, 192000, 200000};
const std::array<uint32_t, 6> glBufferSizes = {32, 64, 128, 256, 512, 1024};

namespace
{
// Matches exact values: 44100 in the rate table gives index 5, while 44000 gives nullopt.
template <size_t N> std::optional<int> indexIn(const std::array<uint32_t, N>& table, uint32_t value)
{
    const auto found = std::find(table.begin(), table.end(), value);
    if (found == table.end())
        return std::nullopt;
    return static_cast<int>(found - table.begin());
}
} // namespace

std::optional<int> sampleRateIndex(uint32_t rate)
{
    return indexIn(glSampleRates, rate);
}
std::optional<int> bufferSizeIndex(uint32_t size)
{
    return indexIn(glBufferSizes, size);
}

std::optional<uint32_t> sampleRateAt(int index)
{
    // The sign is tested before the cast to size_t, which would turn a negative index into a huge
    // one.
    if (index < 0 || index >= static_cast<int>(glSampleRates.size()))
        return std::nullopt;
    return glSampleRates[static_cast<size_t>(index)];
}

} // namespace orva::legacy::values
