#include "orva/desktop/QueuedWindowEvents.h"

namespace orva::desktop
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

void QueuedWindowEvents::keepWatching()
{
    untilLastWindow = false;
    watch();
}

void QueuedWindowEvents::timerCallback()
{
    wakeForQueuedWindowEvents();
    if (untilLastWindow && juce::ComponentPeer::getNumPeers() == 0)
        stopTimer();
}

} // namespace orva::desktop
