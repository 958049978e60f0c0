#include "orva/tray/gui/QueuedWindowEvents.h"

namespace orva::tray
{

// JUCE's Windows loop takes every message from the thread's queue as it arrives; none waits unseen.
bool readQueuedWindowEvents()
{
    return false;
}

} // namespace orva::tray
