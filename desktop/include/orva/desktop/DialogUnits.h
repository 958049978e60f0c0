#pragma once

// Dialogs laid out in dialog units of their 8-point face: a quarter of its average character width
// across, an eighth of its height down (6 x 13 pixels at the usual screen resolution), rounded to
// the nearest pixel, halves up.

#include <juce_graphics/juce_graphics.h>

namespace orva::desktop
{

inline constexpr int dialogUnitBaseX = 6;
inline constexpr int dialogUnitBaseY = 13;

inline constexpr int dialogUnitsAcross(int units)
{
    return (units * dialogUnitBaseX + 2) / 4;
}

inline constexpr int dialogUnitsDown(int units)
{
    return (units * dialogUnitBaseY + 4) / 8;
}

inline juce::Rectangle<int> dialogUnits(int x, int y, int width, int height)
{
    return {dialogUnitsAcross(x), dialogUnitsDown(y), dialogUnitsAcross(width), dialogUnitsDown(height)};
}

} // namespace orva::desktop
