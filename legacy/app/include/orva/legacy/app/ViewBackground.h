#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orva::legacy
{

// The tile behind every view's strips: a quiet grey weave of our own, drawn once.
const juce::Image& viewBackgroundTile();

} // namespace orva::legacy
