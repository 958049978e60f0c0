/*
 * Draws a menu heading as a rounded bar with a diagonal gradient and a fixed caption, asking the
 * menu for 180 by 26 pixels.
 */
#include "orva/app/MenuHeaderItem.h"

#include "orva/app/ProgramFont.h"

namespace orva::app
{

void MenuHeaderItem::getIdealSize(int& idealWidth, int& idealHeight)
{
    idealWidth = 180;
    idealHeight = 26;
}

void MenuHeaderItem::paint(juce::Graphics& g)
{
    // At the ideal size this inset leaves a bar of 172 by 20.
    const juce::Rectangle<float> area = getLocalBounds().toFloat().reduced(4.0f, 3.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff2a4d6e), area.getTopLeft(),
                                           juce::Colour(0xff17293b), area.getBottomRight(), false));
    g.fillRoundedRectangle(area, 3.0f);
    g.setColour(juce::Colour(0xff92ddff));
    g.setFont(programFont().withHeight(15.0f));
    g.drawText("ZEPHRA", area.reduced(8.0f, 0.0f), juce::Justification::centredLeft);
}

} // namespace orva::app
