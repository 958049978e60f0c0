#pragma once

// The artwork of the strips, embedded as PNG and decoded once through JUCE's image cache. A failed
// decode gives an invalid image, which the widgets simply do not draw.

#include <juce_graphics/juce_graphics.h>

namespace orva::panel_images
{

juce::Image panScale();   // 33 x 36
juce::Image panKnob();    // 33 x 33
juce::Image linkOff();    // 23 x 18, one ring
juce::Image linkOn();     // 23 x 18, two rings
juce::Image faderThumb(); // 24 x 45
juce::Image menuLogo();   // 150 x 24

} // namespace orva::panel_images
