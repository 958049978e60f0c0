#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orva::desktop
{

// The stand-in for a dialog face the machine lacks.
inline constexpr const char* standInFace = "DejaVu Sans";

// A dialog's font in the named face. Where the machine lacks it, X11 has no font mapper to find a
// like face and JUCE would draw the text in another face with the missing one's empty measures: the
// stand-in takes its place. On Windows the system's font mapper stands in for a missing face itself
// (and for a bitmap face such as "MS Sans Serif", which JUCE does not list), so the name is kept.
juce::Font dialogFont(const juce::String& face, float height, int styleFlags = juce::Font::plain);

} // namespace orva::desktop
