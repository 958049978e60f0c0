#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::desktop
{

// On X11 JUCE reads its display's events only when the connection becomes readable. A request that
// waits for a reply (the pop-up menu and the tooltip window ask for the pointer many times a
// second) pulls the events that came before the reply into Xlib's own queue, where they wait for the
// next event to arrive: on a loaded machine a click on a menu or a dialog was then never taken.
// While the program has a window, this watcher wakes JUCE to read them; a program that ticks anyway
// calls wakeForQueuedWindowEvents on each tick instead.
class QueuedWindowEvents : private juce::Timer
{
public:
    ~QueuedWindowEvents() override;

    // Called as a window opens; it stops by itself once the program has no window left, so an idle
    // program is not woken.
    void watch();
    // For a program whose windows are all there is to it: watches for as long as this object lives,
    // also between one window closing and the next opening.
    void keepWatching();

private:
    void timerCallback() override;

    bool untilLastWindow = true;
};

// When display events already wait in the program, sends one of its windows an empty message, so
// that JUCE's loop wakes and handles them; true when there were any.
bool wakeForQueuedWindowEvents();

} // namespace orva::desktop
