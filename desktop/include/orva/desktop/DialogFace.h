#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orva::desktop
{

// The light face of the programs' system dialogs (the tray's settings and learn dialogs, the driver
// options): their windows' background and what the dialogs paint under their controls.
inline const juce::Colour dialogFace{0xfff0f0f0};

} // namespace orva::desktop
