/*
 * Works out the next volume or level after a scroll event, for linear volumes, which pass through
 * taper steps, and for levels in tenths of a dB or half-dB steps. Each scroll function takes the
 * current value and the scroll code and writes next; on false next keeps its value. The playMix
 * variants treat several codes differently, so the pairs are not interchangeable.
 * partnerSourceLine stands apart and pairs up line ids.
 */
#include "orva/legacy/values/VolumeChange.h"

#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/mixerapi/VolumeTaper.h"

#include <algorithm>

namespace orva::legacy::values
{

using mixerapi::ConvertLinearToStep;
using mixerapi::ConvertStepToLinear;
using mixerapi::volumeTaperTopStep;

namespace
{
// Caps at 0 dB and turns -50.0 dB and lower into off.
int32_t limitedTenths(int32_t tenths)
{
    if (tenths > 0)
        return 0;
    return tenths <= -500 ? tenthsOff : tenths;
}

// Steps count attenuation, so less than 0 becomes 0, and 100 steps, or 50 dB, become off.
int32_t limitedHalfDb(int32_t steps)
{
    if (steps < 0)
        return 0;
    return steps >= 100 ? halfDbOff : steps;
}
} // namespace

bool volumeAfterScroll(uint32_t current, int code, int position, uint32_t& next)
{
    const int step = ConvertLinearToStep(current);
    int target = 0;
    switch (code)
    {
    case scroll::lineUp:
        target = step + 2;
        break;
    case scroll::lineDown:
        target = step - 2;
        break;
    case scroll::pageUp:
        target = step + 9;
        break;
    case scroll::pageDown:
        target = step - 9;
        break;
    case scroll::thumbTrack:
        target = position;
        break;
    case scroll::bottom:
        target = 0;
        break;
    // Both codes go to the top step; position is used for thumbTrack alone.
    case scroll::top:
    case scroll::thumbPosition:
        target = volumeTaperTopStep;
        break;
    default:
        return false;
    }
    next = ConvertStepToLinear(target);
    return true;
}

bool levelAfterScroll(LevelScale scale, int32_t current, int code, int position, int32_t& next)
{
    if (scale == LevelScale::tenthsOfDb)
    {
        switch (code)
        {
        case scroll::lineUp:
            next = current + 5;
            break;
        case scroll::lineDown:
            next = current - 5;
            break;
        case scroll::pageUp:
            next = current + 50;
            break;
        case scroll::pageDown:
            next = current - 50;
            break;
        case scroll::thumbTrack:
            // Position 100 is 0 dB and each position below it is half a dB less: 40 gives -300.
            // Position 0 gives -500, which the limit turns into off.
            next = -(100 - position) * 5;
            break;
        case scroll::bottom:
            next = -500;
            break;
        case scroll::top:
        case scroll::thumbPosition:
            next = 0;
            break;
        default:
            return false;
        }
        next = limitedTenths(next);
        return true;
    }
    // A current value outside 0 to 100 is pulled in first, so a relative move starts on the fader.
    const int32_t steps = std::clamp(current, 0, 100);
    switch (code)
    {
    case scroll::lineUp:
        next = steps + 1;
        break;
    case scroll::lineDown:
        next = steps - 1;
        break;
    case scroll::pageUp:
        next = steps + 10;
        break;
    case scroll::pageDown:
        next = steps - 10;
        break;
    case scroll::thumbTrack:
        next = 100 - position;
        break;
    case scroll::bottom:
        next = 100;
        break;
    case scroll::top:
    case scroll::thumbPosition:
        next = 0;
        break;
    default:
        return false;
    }
    next = limitedHalfDb(next);
    return true;
}

bool playMixVolumeAfterScroll(uint32_t current, int code, int position, uint32_t& next)
{
    // Without this test the default branch would treat the end of a scroll as a jump to step 0.
    if (code == scroll::endScroll)
        return false;
    const int step = ConvertLinearToStep(current);
    int target = 0;
    switch (code)
    {
    case scroll::lineUp:
        target = step + 2;
        break;
    case scroll::lineDown:
        target = step - 2;
        break;
    case scroll::pageUp:
        target = step + 9;
        break;
    case scroll::pageDown:
        target = step - 9;
        break;
    case scroll::thumbTrack:
    case scroll::thumbPosition:
        target = position;
        break;
    case scroll::top:
        target = volumeTaperTopStep;
        break;
    default:
        target = 0;
        break;
    }
    next = ConvertStepToLinear(target);
    return true;
}

// Differs from levelAfterScroll in that thumbPosition follows position and tenths are limited by
// the given bounds instead of by 0 dB and off. Pages move 30 tenths here, not 50.
bool playMixLevelAfterScroll(LevelScale scale, int32_t current, int code, int position, int32_t minimum,
                             int32_t maximum, int32_t& next)
{
    if (code == scroll::endScroll)
        return false;
    if (scale == LevelScale::halfDbAttenuation)
    {
        const int32_t steps = std::clamp(current, 0, 100);
        switch (code)
        {
        case scroll::lineUp:
            next = steps + 1;
            break;
        case scroll::lineDown:
            next = steps - 1;
            break;
        case scroll::pageUp:
            next = steps + 10;
            break;
        case scroll::pageDown:
            next = steps - 10;
            break;
        case scroll::thumbTrack:
        case scroll::thumbPosition:
            next = 100 - position;
            break;
        case scroll::bottom:
            next = 100;
            break;
        // Takes in top, which means no attenuation.
        default:
            next = 0;
            break;
        }
        next = limitedHalfDb(next);
        return true;
    }
    // The bounds may arrive in either order; std::clamp needs low not above high.
    const int32_t low = std::min(minimum, maximum);
    const int32_t high = std::max(minimum, maximum);
    const int32_t from = std::clamp(current, low, high);
    switch (code)
    {
    case scroll::lineUp:
        next = from + 5;
        break;
    case scroll::lineDown:
        next = from - 5;
        break;
    case scroll::pageUp:
        next = from + 30;
        break;
    case scroll::pageDown:
        next = from - 30;
        break;
    case scroll::top:
        next = 120;
        break;
    case scroll::bottom:
        next = -960;
        break;
    default:
        // Positions run negative, with the loud end lowest: -960 gives 0 dB and -1080 gives +12
        // dB.
        next = -960 - position;
        break;
    }
    next = std::clamp(next, low, high);
    return true;
}

// Swaps neighbouring blocks of stride ids: with first 10 and stride 4, 14 goes to 10 and 10 to 14.
// The offset is signed, so ids below firstLineId don't wrap, and the remainder may be -1, hence
// the test against 0.
uint32_t partnerSourceLine(uint32_t lineId, uint32_t firstLineId, uint32_t stride)
{
    if (stride == 0)
        return lineId;
    const int64_t offset = static_cast<int64_t>(lineId) - static_cast<int64_t>(firstLineId);
    return (offset / stride) % 2 != 0 ? lineId - stride : lineId + stride;
}

} // namespace orva::legacy::values
