#pragma once

// The main window's icon, drawn in code: three fader slots with their knobs at different heights
// on the classic grey face.

#include <juce_graphics/juce_graphics.h>

namespace orva::legacy
{

juce::Image programIcon(int size);

} // namespace orva::legacy
