#pragma once

// The legacy dialogs are laid out in dialog units of their 8-point face: a quarter of the face's
// average character width across, an eighth of its height down.

#include <juce_graphics/juce_graphics.h>

namespace orva::legacy::dialogs
{

inline constexpr int dialogUnitBaseX = 6;
inline constexpr int dialogUnitBaseY = 13;

inline constexpr int unitsToPixelsX(int units)
{
    return (units * dialogUnitBaseX + 2) / 4;
}
inline constexpr int unitsToPixelsY(int units)
{
    return (units * dialogUnitBaseY + 4) / 8;
}

inline juce::Rectangle<int> unitsToPixels(int x, int y, int width, int height)
{
    return {unitsToPixelsX(x), unitsToPixelsY(y), unitsToPixelsX(width), unitsToPixelsY(height)};
}

} // namespace orva::legacy::dialogs
