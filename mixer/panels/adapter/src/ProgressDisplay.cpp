/*
 * Draws a caption centred over a bar whose filled width follows a fraction, and repaints only when
 * one of the five state values differs from what is held.
 */
#include "orva/panels/adapter/ProgressDisplay.h"

#include "orva/panels/widgets/PanelFonts.h"

namespace orva
{

void ProgressDisplay::setState(const juce::String& text, juce::Colour background, juce::Colour foreground,
                               juce::Colour textColour, double progress)
{
    if (text == caption && background == back && foreground == fore && textColour == ink &&
        progress == fraction)
        return;
    caption = text;
    back = background;
    fore = foreground;
    ink = textColour;
    fraction = progress;
    repaint();
}

void ProgressDisplay::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds();
    g.setColour(back);
    g.fillRect(area);
    g.setColour(fore);
    // The fraction is clamped here and not when stored, so 1.5 fills the whole width; 0.6 of 105
    // pixels fills 63.
    g.fillRect(area.withWidth(juce::roundToInt(area.getWidth() * juce::jlimit(0.0, 1.0, fraction))));
    g.setColour(juce::Colour(palette::frameOutline));
    g.drawRect(area);
    g.setColour(ink);
    g.setFont(applicationFont());
    g.drawText(caption, area, juce::Justification::centred, true);
}

} // namespace orva
