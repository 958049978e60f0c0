#include "orva/options/WaveDeviceCount.h"

#include "orva/card/WaveDeviceSettings.h"

#include <algorithm>
#include <limits>

namespace orva::options
{
namespace
{

using card::defaultWaveDevices;
using card::waveDeviceLimit;

// The field's text as an unsigned number: 0 unless it is all digits; a number too large for the
// word reads as the largest, so that it is brought down to the limit like any large number.
uint64_t fieldNumber(std::string_view text)
{
    if (text.empty())
        return 0;
    uint64_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return 0;
        value = std::min<uint64_t>(value * 10 + uint64_t(c - '0'), std::numeric_limits<uint32_t>::max());
    }
    return value;
}

uint32_t withinRange(uint64_t n, uint32_t limit)
{
    if (n > limit)
        n = limit;
    if (n < 1)
        n = 1;
    return uint32_t(n);
}

} // namespace

WaveDeviceChange applyWaveDeviceText(std::string_view text, uint32_t deviceCount, bool valueStored)
{
    const uint32_t limit = waveDeviceLimit(deviceCount);
    WaveDeviceChange change;
    change.shown = withinRange(fieldNumber(text), limit);
    if (change.shown <= limit && (valueStored || change.shown != defaultWaveDevices))
        change.written = change.shown;
    return change;
}

uint32_t steppedWaveDevices(std::string_view text, int delta, uint32_t deviceCount)
{
    const uint32_t limit = waveDeviceLimit(deviceCount);
    const int64_t n = int64_t(withinRange(fieldNumber(text), limit)) + delta;
    return withinRange(uint64_t(std::max<int64_t>(n, 0)), limit);
}

} // namespace orva::options
