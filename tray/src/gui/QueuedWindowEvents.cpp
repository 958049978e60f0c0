#include "orva/tray/gui/QueuedWindowEvents.h"

namespace orva::tray
{

// A click waits at most this long, which nobody notices.
constexpr int lookEveryMilliseconds = 10;

QueuedWindowEvents::~QueuedWindowEvents()
{
    stopTimer();
}

void QueuedWindowEvents::watch()
{
    if (!isTimerRunning())
        startTimer(lookEveryMilliseconds);
}

void QueuedWindowEvents::timerCallback()
{
    readQueuedWindowEvents();
    if (juce::ComponentPeer::getNumPeers() == 0)
        stopTimer();
}

} // namespace orva::tray
