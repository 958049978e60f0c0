#pragma once

// The look of the strips' standard widgets (buttons, check boxes, combo boxes, edits): the small
// face and the classic greys, so that they fit the sizes the strips give them.

#include "orva/legacy/palette/ButtonSkin.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class StripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    StripLookAndFeel();

    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override;
    juce::Font getPopupMenuFont() override;
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                              bool highlighted, bool down) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool down, int buttonX, int buttonY, int buttonW,
                      int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
};

// Gives a push button the face and caption colours of a skin, unchecked and checked.
void setButtonSkin(juce::TextButton& button, const palette::ButtonSkin& skin);

} // namespace orva::legacy
