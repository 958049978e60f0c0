/*
 * Draws a one-pixel inset frame just inside the given rectangle, dark at the top left and light at
 * the bottom right.
 */
#include "orva/legacy/controls/SunkenEdge.h"

#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{

void drawSunkenEdge(juce::Graphics& g, juce::Rectangle<int> bounds)
{
    const int left = bounds.getX(), top = bounds.getY();
    // Right and bottom are exclusive in JUCE, so the last pixels lie one before them.
    const int right = bounds.getRight() - 1, bottom = bounds.getBottom() - 1;
    g.setColour(juce::Colour(palette::buttonShadow));
    g.fillRect(left, top, bounds.getWidth(), 1);
    g.fillRect(left, top, 1, bounds.getHeight());
    g.setColour(juce::Colour(palette::buttonHighlight));
    g.fillRect(left, bottom, bounds.getWidth(), 1);
    g.fillRect(right, top, 1, bounds.getHeight());
}

} // namespace orva::legacy
