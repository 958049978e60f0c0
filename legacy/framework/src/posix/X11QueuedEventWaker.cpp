// The toolkit's own display connection is declared only with the display's headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "orva/legacy/framework/QueuedEventWaker.h"

namespace orva::legacy
{

// Returns true when a wake event was sent. With no X connection, no native window or an empty
// queue it sends nothing and returns false.
bool wakeForQueuedEvents(juce::Component& window)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = window.getPeer();
    ::Display* display = system != nullptr ? system->getDisplay() : nullptr;
    // QueuedAlready counts the events Xlib has already read into memory, without touching the
    // connection. A loop that sleeps on the socket would not notice these.
    if (display == nullptr || peer == nullptr || XEventsQueued(display, QueuedAlready) == 0)
        return false;
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = static_cast<::Window>(reinterpret_cast<uintptr_t>(peer->getNativeHandle()));
    static const Atom wakeAtom = XInternAtom(display, "ORVA_WAKE", False);
    wake.xclient.message_type = wakeAtom;
    wake.xclient.format = 32;
    // An empty mask sends the event to the client that created the window, so it comes back
    // through the server and makes the connection readable. XSendEvent just buffers the request,
    // hence the flush.
    XSendEvent(display, wake.xclient.window, False, NoEventMask, &wake);
    XFlush(display);
    return true;
}

} // namespace orva::legacy
