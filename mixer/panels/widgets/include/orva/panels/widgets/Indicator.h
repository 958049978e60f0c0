#pragma once

// A lamp or value display: a sunken dark field with a centred caption, lit while its toggle is on.

#include "orva/palette/DisplaySkin.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

class Indicator : public juce::TextButton
{
public:
    Indicator(const juce::String& name, const juce::String& tooltip);
    ~Indicator() override;

    // The colours while its toggle is off (a display is never toggled on).
    void setSkin(const palette::DisplaySkin& skin);

    void paint(juce::Graphics& g) override;
    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Indicator)
};

} // namespace orva
