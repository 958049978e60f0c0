#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::tray
{

// The dialogs' font: 8-point Tahoma, in which their dialog units are counted.
juce::Font dialogFont();

// The dialogs' look: light system colours, the 8-point dialog font on every control, and button
// texts that use the whole button, so "16" and "Learn" fit their small buttons.
class DialogLook : public juce::LookAndFeel_V4
{
public:
    DialogLook();

    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton(juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
};

} // namespace orva::tray
