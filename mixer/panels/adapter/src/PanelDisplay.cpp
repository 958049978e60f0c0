/*
 * Draws a read-out field that uses the same colour ids as the panel button. The constructor sets
 * default colours for both toggle states. paint() fills the area black, adds the edge lines, lays
 * the gradient inside them and draws the text last, choosing colours by the toggle state.
 */
#include "orva/panels/adapter/PanelDisplay.h"

#include "orva/panels/adapter/PanelColourIds.h"
#include "orva/panels/adapter/PanelFont.h"

namespace orva
{

PanelDisplay::PanelDisplay()
{
    namespace ids = panel_colour_ids;
    setColour(buttonColourId, juce::Colour(0xff2f2f2f));
    setColour(ids::buttonDark, juce::Colour(0xff202020));
    setColour(textColourOffId, juce::Colours::white);
    setColour(buttonOnColourId, juce::Colours::lime);
    setColour(ids::buttonOnDark, juce::Colours::green);
    setColour(textColourOnId, juce::Colours::black);
}

void PanelDisplay::paint(juce::Graphics& g)
{
    namespace ids = panel_colour_ids;
    const bool on = getToggleState();
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(0xff464646));
    g.fillRect(1, 1, w - 2, 1);
    g.setColour(juce::Colour(0xff2c2c2c));
    g.fillRect(1, 2, 1, h - 4);
    g.fillRect(w - 2, 2, 1, h - 4);
    g.fillRect(1, h - 3, w - 2, 1);
    g.setGradientFill(juce::ColourGradient(findColour(on ? buttonOnColourId : buttonColourId), 2.0f, 2.0f,
                                           findColour(on ? ids::buttonOnDark : ids::buttonDark), 2.0f,
                                           float(h - 4), false));
    // The face covers y = 2 to h - 4. Row h - 3 keeps the dark edge line and row h - 2 the black
    // fill, above the lighter line at the bottom.
    g.fillRect(2, 2, w - 4, h - 5);
    g.setColour(juce::Colour(0xff4e4e4e));
    g.fillRect(0, h - 1, w, 1);
    g.setColour(findColour(on ? textColourOnId : textColourOffId));
    g.setFont(panelFont());
    // The last argument lets text that is too wide end in an ellipsis.
    g.drawText(getButtonText(), 2, 2, w - 4, h - 6, juce::Justification::centred, true);
}

} // namespace orva
