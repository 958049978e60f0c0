/*
 * Draws the tray program's buttons and check boxes in a flat, light dialog style, on top of JUCE's
 * V4 look and its light colour scheme. The constructor fills the colour table; button text takes
 * its colours from there, while the check box is drawn in fixed ones. Text in both uses
 * dialogFont, which the panels use as well, so a change of font there reaches them all.
 */
#include "orva/tray/gui/DialogLook.h"

#include "orva/desktop/DialogFace.h"
#include "orva/desktop/DialogFont.h"

namespace orva::tray
{

juce::Font dialogFont()
{
    return desktop::dialogFont("Tahoma", 11.0f);
}

DialogLook::DialogLook() : juce::LookAndFeel_V4(juce::LookAndFeel_V4::getLightColourScheme())
{
    setColour(juce::TextButton::buttonColourId, juce::Colour(0xffe1e1e1));
    setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xff7aa7e0));
    setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    setColour(juce::TextButton::textColourOnId, juce::Colours::black);
    setColour(juce::ToggleButton::textColourId, juce::Colours::black);
    setColour(juce::ToggleButton::tickColourId, juce::Colours::black);
    setColour(juce::ToggleButton::tickDisabledColourId, juce::Colour(0xff808080));
    setColour(juce::ResizableWindow::backgroundColourId, desktop::dialogFace);
    setColour(juce::Label::textColourId, juce::Colours::black);
}

juce::Font DialogLook::getTextButtonFont(juce::TextButton&, int)
{
    return dialogFont();
}

// The label shows the toggle state through its colour id, and half alpha marks a disabled button;
// hover and press leave the text unchanged.
void DialogLook::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont(dialogFont());
    g.setColour(button
                    .findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                        : juce::TextButton::textColourOffId)
                    .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));
    g.drawText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, false);
}

void DialogLook::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const float box = 13.0f;
    const auto bounds = button.getLocalBounds().toFloat();
    // Centres the box vertically: in a button 20 pixels high it starts at (20 - 13) / 2 = 3.5.
    const juce::Rectangle<float> tick(1.0f, (bounds.getHeight() - box) / 2.0f, box, box);
    g.setColour(juce::Colours::white);
    g.fillRect(tick);
    g.setColour(juce::Colour(highlighted || down ? 0xff3a78c8 : 0xff707070));
    g.drawRect(tick, 1.0f);
    if (button.getToggleState())
    {
        juce::Path mark;
        mark.startNewSubPath(tick.getX() + 3.0f, tick.getCentreY());
        mark.lineTo(tick.getX() + 5.5f, tick.getBottom() - 3.5f);
        mark.lineTo(tick.getRight() - 3.0f, tick.getY() + 3.0f);
        g.setColour(juce::Colours::black);
        g.strokePath(mark, juce::PathStrokeType(1.8f));
    }
    g.setColour(juce::Colours::black);
    g.setFont(dialogFont());
    // The text starts at x = 18, which leaves 4 pixels after the box's right edge at 14.
    g.drawText(button.getButtonText(), bounds.withTrimmedLeft(box + 5.0f), juce::Justification::centredLeft,
               false);
}

} // namespace orva::tray
