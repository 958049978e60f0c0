#pragma once

// The rates the program's frames run at. JUCE paces each X11 window's painting by a timer at its
// display's refresh rate, or at 100 Hz where the display reports none (virtual and remote displays
// such as Xvfb or VNC). The program's own frame clock (FrameClock.h) takes that over: it runs at the
// main display's rate, a common monitor's where there is none, and JUCE's timers are slowed down.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::app
{

inline constexpr double unratedDisplayHz = 60.0;
// JUCE takes a display's rate in whole hertz and 0 as none, so 1 Hz is the slowest it keeps.
inline constexpr double slowedDisplayHz = 1.0;

// The main display's rate (the first display's when none is the main one), or unratedDisplayHz.
double mainDisplayFrameHz(const juce::Array<juce::Displays::Display>& displays);

// Returns the desktop's main display's rate and gives every display slowedDisplayHz.
// Called before the main window opens: a window takes its display's rate when it is made and when it
// moves. JUCE lists the displays afresh when the screen layout changes, which brings back its own
// pace until the program starts again; the windows still paint each frame, only more often.
double handOverDesktopFramePacing();

} // namespace orva::app
