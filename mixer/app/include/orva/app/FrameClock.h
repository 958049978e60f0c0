#pragma once

// The program's display frames: calls back once a frame on the message thread, after which every
// window paints what changed. On X11 JUCE paces each window's painting by a juce::Timer at the
// display's rate; its timer thread wakes several times a frame and posts each frame to the message
// thread across a socket, which took a third of the mixer's time with meters moving. There the
// clock is a timer descriptor in the message loop's own poll instead, and JUCE's timers are slowed
// to once a second (handOverDesktopFramePacing in DisplayFrameRate.h), which leaves them only their
// idle housekeeping. Elsewhere it is the window's frame callback.

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orva::app
{

class FrameClock
{
public:
    // `component` is the window's content; `frameHz` the rate handOverDesktopFramePacing returned.
    FrameClock(juce::Component& component, double frameHz, std::function<void()> onFrame);
    ~FrameClock();

private:
    struct Ticks;
    std::unique_ptr<Ticks> ticks;

    JUCE_DECLARE_NON_COPYABLE(FrameClock)
};

} // namespace orva::app
