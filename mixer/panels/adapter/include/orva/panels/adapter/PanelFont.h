#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orva
{

// The program-wide font: Verdana bold 13.5 (any bold sans face where Verdana is missing).
inline juce::Font panelFont()
{
    return juce::Font("Verdana", 13.5f, juce::Font::bold);
}

} // namespace orva
