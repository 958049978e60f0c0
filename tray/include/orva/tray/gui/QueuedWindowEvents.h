#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::tray
{

// On X11 JUCE reads its display's events only when the connection becomes readable. A request that
// waits for a reply (the pop-up menu asks for the pointer twenty times a second, each window's
// repaint timer looks for finished paints) pulls the events that came before the reply into Xlib's
// own queue, where they wait for the next event to arrive: on a loaded machine a click on the menu
// or a dialog was then never taken. While the program has a window, this has JUCE read them.
class QueuedWindowEvents : private juce::Timer
{
public:
    ~QueuedWindowEvents() override;

    // Called as a window opens; it stops by itself once the program has no window left, so an idle
    // program is not woken.
    void watch();

private:
    void timerCallback() override;
};

// Has JUCE handle the display's events that already wait in the program; true when there were any.
bool readQueuedWindowEvents();

} // namespace orva::tray
