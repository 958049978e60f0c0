#pragma once

// A strip's status lamp: dark when off, lit green or red.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class StripLed : public juce::Component, public juce::SettableTooltipClient
{
public:
    enum class State
    {
        off,
        green,
        red
    };

    StripLed();
    void setState(State state);
    State getState() const { return state; }
    void paint(juce::Graphics& g) override;

private:
    State state = State::off;
};

} // namespace orva::legacy
