#pragma once

// JUCE paces a window's frame callbacks by its display's refresh rate, and where the display reports
// none (virtual and remote displays such as Xvfb or VNC) by a 100 Hz timer: 40 % more frames than
// the 16 ms poll can use, each of which wakes the program for nothing. Such displays are given the
// rate of a common monitor instead.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::app
{

inline constexpr double unratedDisplayHz = 60.0;

// Gives every display without a refresh rate `unratedDisplayHz`; returns how many it changed.
int rateUnratedDisplays(juce::Array<juce::Displays::Display>& displays);

// The same for the desktop's displays. Called before the main window opens: a window takes its
// display's rate when it is made and when it moves. JUCE lists the displays afresh when the screen
// layout changes, which brings back its own fallback until the program starts again.
void rateUnratedDesktopDisplays();

} // namespace orva::app
