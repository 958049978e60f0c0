/*
 * Computes the fader value that follows a volume step, for three scales: signed levels where
 * larger is louder, attenuation where smaller is louder, and the linear volume that follows a
 * taper. The first two clamp the current value before stepping, so a reading outside the range
 * still gives a usable result.
 */
#include "orva/tray/VolumeLaws.h"

#include "orva/mixerapi/VolumeTaper.h"

#include <algorithm>

namespace orva::tray
{
namespace
{

constexpr int32_t attenuationLoudest = 0;
constexpr int32_t attenuationQuietest = 80;
constexpr int32_t attenuationOff = 182;

} // namespace

int32_t signedFaderStep(int32_t current, int32_t upperBound, VolumeDirection direction)
{
    // A control whose bounds are crossed still gets a value inside [-960, upper].
    const int32_t upper = std::max(upperBound, decibelFaderOff);
    const int32_t value = std::clamp(current, decibelFaderOff, upper);
    switch (direction)
    {
    case VolumeDirection::Max:
        return upper;
    case VolumeDirection::Up:
        // With an upper bound of 0, Up from -5 gives -4 and Up from 0 stays at 0.
        return std::clamp(value + 1, decibelFaderOff, upper);
    case VolumeDirection::Down:
        return std::clamp(value - 1, decibelFaderOff, upper);
    }
    return value;
}

int32_t attenuationFaderStep(int32_t current, VolumeDirection direction)
{
    const int32_t value = std::clamp(current, attenuationLoudest, attenuationQuietest);
    int32_t next = value;
    switch (direction)
    {
    case VolumeDirection::Max:
        return attenuationLoudest;
    case VolumeDirection::Up:
        next = value - 1;
        break;
    case VolumeDirection::Down:
        next = value + 1;
        break;
    }
    if (next < attenuationLoudest)
        return attenuationLoudest;
    // Reaching the quietest value switches off instead: Down from 79 gives 182. Up from 182 is
    // first clamped to 80 and so returns to 79.
    return next >= attenuationQuietest ? attenuationOff : next;
}

uint32_t taperVolumeStep(uint32_t current, VolumeDirection direction)
{
    using namespace orva::mixerapi;
    if (direction == VolumeDirection::Max)
        return volumeTaperMaximum;
    // The step is taken on the taper's index and converted back, so the linear change per key
    // press depends on the position.
    const int step = taperStepAtOrAbove(current);
    return ConvertStepToLinear(direction == VolumeDirection::Up ? step + 1 : step - 1);
}

} // namespace orva::tray
