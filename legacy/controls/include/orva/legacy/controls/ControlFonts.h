#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orva::legacy
{

// The small face of the value boxes and scale labels (7 points, about 9 pixels).
juce::Font smallControlFont();
// The 8-pixel face of the meter scale labels.
juce::Font scaleLabelFont();
// The 13-pixel face of the overload count and the views; DejaVu Sans stands in where it is missing.
juce::Font tahomaFont(float height = 13.0f);

} // namespace orva::legacy
