#pragma once

// A tooltip in the look's tooltip style, placed as JUCE's TooltipWindow places it. A tip that falls
// inside the window it belongs to is drawn in that window: a window of its own would bring a frame
// timer that wakes the program as often again while the tip shows. Only a tip that reaches past its
// window gets one.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::app
{

class TooltipPane : public juce::Component
{
public:
    TooltipPane();

    // Shows `tip` beside the screen point, for a component inside `host` (the content of one of
    // the program's windows).
    void show(juce::Component& host, const juce::String& tip, juce::Point<int> screenPosition);
    void hide();

    void paint(juce::Graphics& g) override;

private:
    juce::String text;
};

} // namespace orva::app
