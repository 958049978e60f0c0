#include "orva/desktop/QueuedWindowEvents.h"

namespace orva::desktop
{

// JUCE's Windows loop takes every message from the thread's queue as it arrives; none waits unseen.
bool wakeForQueuedWindowEvents()
{
    return false;
}

} // namespace orva::desktop
