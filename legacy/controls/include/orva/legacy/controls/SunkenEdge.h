#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orva::legacy
{

// The classic sunken border: shadow along the left and top, highlight along the right and bottom.
void drawSunkenEdge(juce::Graphics& g, juce::Rectangle<int> bounds);

} // namespace orva::legacy
