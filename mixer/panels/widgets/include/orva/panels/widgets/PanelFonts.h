#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orva
{

// The named typeface when the system has it, else the default sans-serif one (DejaVu Sans here),
// so that text never goes missing where Verdana or Tahoma is not installed.
juce::String availableTypeface(const juce::String& name);

// How far captions may be squeezed sideways before an ellipsis shortens them.
inline constexpr float minimumTextScale = 0.8f;

// The program-wide font: Verdana, bold, 13.5.
juce::Font applicationFont();

} // namespace orva
