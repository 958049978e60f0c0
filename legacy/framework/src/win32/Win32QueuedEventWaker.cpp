#include "orva/legacy/framework/QueuedEventWaker.h"

namespace orva::legacy
{

// The toolkit's Windows loop takes every message from the thread's queue as it arrives; none waits
// unseen, so there is never anything to wake.
bool wakeForQueuedEvents(juce::Component&)
{
    return false;
}

} // namespace orva::legacy
