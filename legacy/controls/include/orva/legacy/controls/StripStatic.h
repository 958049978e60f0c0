#pragma once

// A caption or value field of a strip: text on an optional coloured ground, optionally in a
// sunken frame. It shows what its owner sets and reports nothing.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class StripStatic : public juce::Component, public juce::SettableTooltipClient
{
public:
    StripStatic(bool sunken, juce::Justification justification);

    void setText(const juce::String& text);
    const juce::String& getText() const { return text; }
    void setTextColour(juce::Colour colour);
    // Transparent: no ground of its own (the strip's background shows).
    void setBackground(juce::Colour colour);
    juce::Colour getTextColour() const { return textColour; }
    juce::Colour getBackground() const { return background; }

    void paint(juce::Graphics& g) override;

private:
    bool sunken;
    juce::Justification justification;
    juce::String text;
    juce::Colour textColour;
    juce::Colour background;
};

} // namespace orva::legacy
