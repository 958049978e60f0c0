#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orva::app
{

// Verdana, bold, 13.5: the font the window's own labels share.
const juce::Font& programFont();

} // namespace orva::app
