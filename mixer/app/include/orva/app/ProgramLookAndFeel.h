#pragma once

// The one look of every window the program opens beyond its panels: dark menus and dark message
// boxes with their icon drawn whole.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::app
{

class ProgramLookAndFeel : public juce::LookAndFeel_V3
{
public:
    ProgramLookAndFeel();

    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                      juce::TextLayout& textLayout) override;
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                              bool highlighted, bool down) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    // Where a message box's icon stands: whole, inside the room the box keeps left of its text.
    static juce::Rectangle<float> alertIconArea(const juce::Rectangle<int>& textArea);
    static constexpr int alertIconSize = 40;
    static constexpr int alertIconSpace = 80;
};

} // namespace orva::app
