#pragma once

// The tooltips of every window of the program, shown from the pointer's events (TooltipTiming) so
// that no timer runs while the pointer rests or is elsewhere: JUCE's TooltipWindow asks the X server
// for the pointer eight times a second and makes its desktop ask ten times more, all the time.
// Windows that open later (dialogs) are watched from the first change of focus or pointer after they
// appear.

#include "orva/app/TooltipPane.h"
#include "orva/app/TooltipTiming.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace orva::app
{

class PointerTooltips : private juce::MouseListener, private juce::FocusChangeListener, private juce::Timer
{
public:
    PointerTooltips();
    ~PointerTooltips() override;

    // Watches `window` already before it is on the desktop.
    void watch(juce::Component& window);

private:
    // The tip JUCE's tooltip window would take from `component`.
    static juce::String tipFor(juce::Component& component);
    void watchNewWindows();
    void over(const juce::MouseEvent& e);
    void apply(TooltipTiming::Action action);
    void armDelay();
    void followShownTip();
    static uint32_t now() { return juce::Time::getMillisecondCounter(); }

    void mouseEnter(const juce::MouseEvent& e) override { over(e); }
    void mouseMove(const juce::MouseEvent& e) override { over(e); }
    void mouseUp(const juce::MouseEvent& e) override { over(e); }
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void globalFocusChanged(juce::Component* focused) override;
    void timerCallback() override;

    TooltipTiming timing;
    std::vector<juce::Component::SafePointer<juce::Component>> watched;
    juce::Component::SafePointer<juce::Component> target;
    TooltipPane pane;
    // While a tip shows, its text follows the component's from frame to frame (a lock state, a pan
    // position), on the frame callback of the window it is in.
    juce::VBlankAttachment frames;
};

} // namespace orva::app
