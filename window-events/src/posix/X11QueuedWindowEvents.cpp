// JUCE declares its display connection only together with the display's headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "orva/window_events/QueuedWindowEvents.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace orva
{

bool readQueuedWindowEvents()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr || XEventsQueued(display, QueuedAlready) == 0)
        return false;
    // What JUCE's loop runs when the connection is readable: it handles every queued event.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(ConnectionNumber(display));
    return true;
}

} // namespace orva
