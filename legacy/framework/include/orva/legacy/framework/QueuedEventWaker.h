#pragma once

// On X11 the toolkit reads the display's events only when its connection becomes readable. A request it
// makes from a timer (the pointer, the focus) can pull a waiting event into the client's queue
// first; that event then sits there until the next one arrives, so a program that shows a still
// window never answers, say, another program asking for its clipboard. Called on every tick, this
// sends the window an empty message whenever events wait in the queue, so the toolkit reads them.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

// True when events were waiting and the window was sent its wake-up message.
bool wakeForQueuedEvents(juce::Component& window);

} // namespace orva::legacy
