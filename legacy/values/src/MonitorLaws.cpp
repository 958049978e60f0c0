/*
 * Translates between a monitor strip's pan and level and the left and right output levels, in
 * tenths of a dB, and turns fader and pan scroll events into new values. panAndLevelFromOutputs
 * and outputLevelsForPan are near inverses, with the louder side carrying the level, but both work
 * in whole half-dB steps, so a round trip can shift the values slightly.
 */
#include "orva/legacy/values/MonitorLaws.h"

#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/legacy/values/LevelTexts.h"

#include <algorithm>
#include <cstdio>

namespace orva::legacy::values
{

namespace
{
constexpr int maximumTenths = 120;

// Half-dB steps above -96 dB of a level within -96 dB .. +12 dB: 0 .. 216.
int stepsAboveFloor(int tenths)
{
    return (tenths - maximumTenths) / 5 + 216;
}
} // namespace

PanAndLevel panAndLevelFromOutputs(int16_t left, int16_t right)
{
    // Driver words below off or above the top would make the step counts zero or negative.
    const int a = std::clamp<int>(left, tenthsOff, maximumTenths);
    const int b = std::clamp<int>(right, tenthsOff, maximumTenths);
    if (a == b)
        return {0, a};
    const int c = stepsAboveFloor(a);
    const int d = stepsAboveFloor(b);
    // The louder side becomes the level, and the shortfall of the other in steps, relative to the
    // louder, becomes the pan; it is positive when right is louder.
    if (c < d)
        return {(d - c) * monitorPanLimit / d, b};
    if (c == 0)
        return {0, a};
    return {(d - c) * monitorPanLimit / c, a};
}

int limitedMonitorLevel(int level)
{
    const int limited = std::min(level, maximumTenths);
    // Anything below -49.9 dB snaps to off: -499 stays, -500 becomes tenthsOff.
    return limited < -499 ? tenthsOff : limited;
}

OutputLevels outputLevelsForPan(int pan, int level)
{
    const int p = std::clamp(pan, -monitorPanLimit, monitorPanLimit);
    const int d = (maximumTenths - level) / 5;
    if (p == 0)
        return {level, level};
    // A pan to one side leaves that side at full level and scales the other's steps above -96 dB:
    // level 0 and pan -32 give 192 * 32 / 64 = 96 steps, so right is 96 * 5 - 960 = -480.
    if (p < 0)
        return {level, (216 - d) * (p + 64) / 64 * 5 - 960};
    return {(216 - d) * (64 - p) / 64 * 5 - 960, level};
}

MonitorLevelDisplay monitorLevelDisplay(int level)
{
    const int d = (maximumTenths - level) / 5;
    if (d < monitorFaderRange)
        return {tenthsText(static_cast<int16_t>(level)), monitorFaderRange - d};
    return {"off", 0};
}

int monitorFaderLevel(int code, int position)
{
    // Positions count up from the bottom, steps count down from +12 dB.
    int steps = monitorFaderRange - position;
    switch (code)
    {
    case scroll::lineUp:
        steps -= 1;
        break;
    case scroll::lineDown:
        steps += 1;
        break;
    case scroll::pageUp:
        steps -= 6;
        break;
    case scroll::pageDown:
        steps += 6;
        break;
    case scroll::thumbPosition:
    case scroll::top:
        // 24 steps below +12 dB is 0 dB.
        steps = 24;
        break;
    case scroll::bottom:
        steps = monitorFaderRange;
        break;
    default:
        break;
    }
    steps = std::clamp(steps, 0, monitorFaderRange);
    const int level = maximumTenths - 5 * steps;
    if (level > maximumTenths)
        return maximumTenths;
    return level <= -500 ? tenthsOff : level;
}

int monitorPanAfterScroll(int code, int position, int currentPan, bool ctrl)
{
    int pan = 0;
    switch (code)
    {
    case scroll::lineUp:
        pan = currentPan - (ctrl ? 128 : 1);
        break;
    case scroll::lineDown:
        pan = currentPan + (ctrl ? 128 : 1);
        break;
    case scroll::thumbPosition:
    case scroll::thumbTrack:
    case scroll::endScroll:
        pan = position;
        break;
    default:
        pan = 0;
        break;
    }
    return std::clamp(pan, -monitorPanLimit, monitorPanLimit);
}

std::string monitorRowLabel(int row, int recordPairs)
{
    const bool record = row < recordPairs;
    // Play pairs start again at 01+02 after the record rows.
    const int pair = record ? row : row - recordPairs;
    char text[32];
    std::snprintf(text, sizeof text, "%s %02d+%02d", record ? "Record" : "Play", 2 * pair + 1, 2 * pair + 2);
    return text;
}

} // namespace orva::legacy::values
