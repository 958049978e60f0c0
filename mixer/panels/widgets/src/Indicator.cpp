/*
 * Paints a framed field with a centred caption, choosing one of two colour sets by the toggle
 * state at each paint. The constructor stores both sets as component colours, setSkin replaces
 * only the off set, and paint reads them back through findColour.
 */
#include "orva/panels/widgets/Indicator.h"

#include "orva/palette/Palette.h"
#include "orva/panels/widgets/OrvaColourIds.h"
#include "orva/panels/widgets/PanelFonts.h"

namespace orva
{

Indicator::Indicator(const juce::String& name, const juce::String& tooltip) : juce::TextButton(name, tooltip)
{
    setSkin(palette::plainDisplay);
    // setSkin never writes these three ids, so a new skin leaves the look of the on state as it
    // was.
    setColour(buttonOnColourId, juce::Colour(palette::litDisplay.top));
    setColour(colour_ids::buttonOnDarkColourId, juce::Colour(palette::litDisplay.bottom));
    setColour(textColourOnId, juce::Colour(palette::litDisplay.text));
}

Indicator::~Indicator() = default;

void Indicator::setSkin(const palette::DisplaySkin& skin)
{
    setColour(buttonColourId, juce::Colour(skin.top));
    setColour(colour_ids::buttonDarkColourId, juce::Colour(skin.bottom));
    setColour(textColourOffId, juce::Colour(skin.text));
}

void Indicator::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const bool on = getToggleState();

    g.fillAll(juce::Colour(palette::ink));
    g.setColour(juce::Colour(palette::recessTop));
    g.fillRect(1, 1, w - 2, 1);
    g.setColour(juce::Colour(palette::recessSide));
    g.fillRect(1, 2, 1, h - 4);
    g.fillRect(w - 2, 2, 1, h - 4);
    g.fillRect(1, h - 3, w - 2, 1);

    g.setGradientFill(juce::ColourGradient(
        findColour(on ? buttonOnColourId : buttonColourId), 2.0f, 2.0f,
        findColour(on ? colour_ids::buttonOnDarkColourId : colour_ids::buttonDarkColourId), 2.0f,
        float(h - 4), false));
    // With h = 18 the field fills rows 2 to 14, below it the frame's edge is row 15, row 16 keeps
    // the ink from fillAll, and the lip is row 17.
    g.fillRect(2, 2, w - 4, h - 5);
    g.setColour(juce::Colour(palette::recessLip));
    g.fillRect(0, h - 1, w, 1);

    g.setColour(findColour(on ? textColourOnId : textColourOffId));
    g.setFont(applicationFont());
    // Squeezed a little before it is shortened: the stand-in for Verdana runs wider.
    g.drawFittedText(getButtonText(), 2, 2, w - 4, h - 6, juce::Justification::centred, 1, minimumTextScale);
}

} // namespace orva
