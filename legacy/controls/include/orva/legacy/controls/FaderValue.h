#pragma once

// The small value box above a fader (and beside a panner): a centred text on a coloured ground, an
// optional level indicator along its right edge, and a word its owner keeps in it. A click is
// reported on release.

#include <cstdint>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class FaderValue : public juce::Component, public juce::SettableTooltipClient
{
public:
    FaderValue();

    void setText(const juce::String& text);
    const juce::String& getText() const { return text; }
    void setTextColour(juce::Colour colour);
    void setBackgroundColour(juce::Colour colour);
    // Percent 0 hides the indicator.
    void setIndicator(int percent, juce::Colour colour);
    void setOwnerValue(uintptr_t value) { owner = value; }
    uintptr_t getOwnerValue() const { return owner; }

    juce::Colour getTextColour() const { return textColour; }
    juce::Colour getBackgroundColour() const { return background; }
    int getIndicatorPercent() const { return indicatorPercent; }

    std::function<void()> onNotify;

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    juce::String text;
    juce::Colour textColour;
    juce::Colour background;
    uintptr_t owner = 0;
    int indicatorPercent = 0;
    juce::Colour indicatorColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FaderValue)
};

} // namespace orva::legacy
