// JUCE declares its display connection only together with the display's headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "orva/desktop/QueuedWindowEvents.h"

namespace orva::desktop
{

bool wakeForQueuedWindowEvents()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = system != nullptr ? system->getDisplay() : nullptr;
    juce::ComponentPeer* peer =
        juce::ComponentPeer::getNumPeers() > 0 ? juce::ComponentPeer::getPeer(0) : nullptr;
    if (display == nullptr || peer == nullptr || XEventsQueued(display, QueuedAlready) == 0)
        return false;
    // An empty message to one of the program's windows comes back on the connection and makes it
    // readable; JUCE's loop then handles every queued event at its own level, not inside the caller's
    // callback, where a click's handler could open a modal loop or close the window being served.
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = static_cast<::Window>(reinterpret_cast<uintptr_t>(peer->getNativeHandle()));
    static const Atom wakeAtom = XInternAtom(display, "ORVA_WAKE", False);
    wake.xclient.message_type = wakeAtom;
    wake.xclient.format = 32;
    XSendEvent(display, wake.xclient.window, False, NoEventMask, &wake);
    XFlush(display);
    return true;
}

} // namespace orva::desktop
