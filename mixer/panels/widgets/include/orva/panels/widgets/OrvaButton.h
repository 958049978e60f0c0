#pragma once

// The push button of the strips and panels: a bevelled grey key, blue while its toggle is on.

#include "orva/palette/ButtonSkin.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

class OrvaButton : public juce::TextButton
{
public:
    explicit OrvaButton(const juce::String& name);
    ~OrvaButton() override;

    void paint(juce::Graphics& g) override;

    // The default colours (lock status 0 of a source button goes back to them).
    void restoreDefaultColours();

    // The colours of the key while its toggle is off, and while it is on.
    void setSkin(const palette::ButtonSkin& off);
    void setOnSkin(const palette::ButtonSkin& on);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrvaButton)
};

} // namespace orva
