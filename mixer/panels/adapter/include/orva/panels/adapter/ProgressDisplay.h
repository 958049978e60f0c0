#pragma once

#include "orva/palette/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

// A bar filled to a fraction with a centred caption: the TrueLock progress.
class ProgressDisplay : public juce::Component
{
public:
    void setState(const juce::String& text, juce::Colour background, juce::Colour foreground,
                  juce::Colour textColour, double progress);

    const juce::String& getText() const { return caption; }
    double getProgress() const { return fraction; }

    void paint(juce::Graphics& g) override;

private:
    juce::String caption;
    juce::Colour back{palette::greyDisplay.top};
    juce::Colour fore{palette::greyDisplay.bottom};
    juce::Colour ink{palette::greyDisplay.text};
    double fraction = 0.0;
};

} // namespace orva
