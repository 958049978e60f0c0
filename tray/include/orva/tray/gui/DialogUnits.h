#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orva::tray
{

// Dialog units of the 8-point dialog font: a quarter of its average character width across, an
// eighth of its height down (6 x 13 pixels at the usual screen resolution).
inline juce::Rectangle<int> dialogUnits(int x, int y, int width, int height)
{
    auto across = [](int units) { return (units * 3 + 1) / 2; };
    auto down = [](int units) { return (units * 13 + 4) / 8; };
    return {across(x), down(y), across(width), down(height)};
}

// The dialogs' font: 8-point Tahoma where it is installed, DejaVu Sans in its place.
juce::Font dialogFont();

} // namespace orva::tray
