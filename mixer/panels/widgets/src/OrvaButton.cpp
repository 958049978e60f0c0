/*
 * Paints a bevelled key from two full colour sets kept as component colours, one for each toggle
 * state. The constructor fills both sets, and setSkin and setOnSkin each replace one of them
 * without touching the other. Toggling rewrites no colours: paint looks at the toggle state and
 * picks the matching ids.
 */
#include "orva/panels/widgets/OrvaButton.h"

#include "orva/palette/Palette.h"
#include "orva/panels/widgets/OrvaColourIds.h"
#include "orva/panels/widgets/PanelFonts.h"

namespace orva
{

OrvaButton::OrvaButton(const juce::String& name) : juce::TextButton(name)
{
    restoreDefaultColours();
}

OrvaButton::~OrvaButton() = default;

// Writes every id that the two setters cover, so it undoes an earlier setSkin and setOnSkin alike.
void OrvaButton::restoreDefaultColours()
{
    setSkin(palette::key);
    setOnSkin(palette::keyOn);
}

void OrvaButton::setSkin(const palette::ButtonSkin& off)
{
    setColour(buttonColourId, juce::Colour(off.face));
    setColour(colour_ids::buttonDarkColourId, juce::Colour(off.shade));
    setColour(colour_ids::bevelLightColourId, juce::Colour(off.bevelLight));
    setColour(colour_ids::bevelDarkColourId, juce::Colour(off.bevelDark));
    setColour(textColourOffId, juce::Colour(off.text));
}

void OrvaButton::setOnSkin(const palette::ButtonSkin& on)
{
    setColour(buttonOnColourId, juce::Colour(on.face));
    setColour(colour_ids::buttonOnDarkColourId, juce::Colour(on.shade));
    setColour(colour_ids::bevelLightOnColourId, juce::Colour(on.bevelLight));
    setColour(colour_ids::bevelDarkOnColourId, juce::Colour(on.bevelDark));
    setColour(textColourOnId, juce::Colour(on.text));
}

// Overrides paint itself rather than paintButton, so JUCE's hover and pressed states are not
// passed in and only the toggle state changes the look.
void OrvaButton::paint(juce::Graphics& g)
{
    using namespace colour_ids;
    const int w = getWidth();
    const int h = getHeight();
    const bool on = getToggleState();

    g.fillAll(juce::Colours::transparentBlack);

    g.setColour(juce::Colour(palette::keyOutline));
    g.fillRect(2, 0, w - 4, 1);
    g.fillRect(0, 2, 1, h - 4);
    g.fillRect(w - 1, 2, 1, h - 4);
    g.setColour(juce::Colour(palette::keyOutlineBottom));
    g.fillRect(2, h - 1, w - 4, 1);

    g.setColour(findColour(on ? bevelLightOnColourId : bevelLightColourId));
    g.fillRect(2, 1, w - 4, 1);
    g.setColour(findColour(on ? bevelDarkOnColourId : bevelDarkColourId));
    g.fillRect(1, 2, 1, h - 4);
    g.fillRect(w - 2, 2, 1, h - 4);
    g.fillRect(2, h - 2, w - 4, 1);

    g.setColour(juce::Colour(palette::keyCorner));
    // Three pixels round off each corner, filling the gaps that the outline and bevel leave by
    // starting 2 pixels in. The outermost pixel, such as (0, 0), is in no list or rectangle, so
    // what lies behind the key shows there.
    const juce::Point<int> corners[] = {{1, 0},     {0, 1},         {1, 1},         {w - 2, 0},
                                        {w - 2, 1}, {w - 1, 1},     {0, h - 2},     {1, h - 2},
                                        {1, h - 1}, {w - 2, h - 2}, {w - 1, h - 2}, {w - 2, h - 1}};
    for (const auto& c : corners)
        g.fillRect(c.x, c.y, 1, 1);

    g.setGradientFill(juce::ColourGradient(findColour(on ? buttonOnColourId : buttonColourId), 2.0f, 2.0f,
                                           findColour(on ? buttonOnDarkColourId : buttonDarkColourId), 2.0f,
                                           float(h - 4), false));
    // With h = 20 the face fills rows 2 to 17, inside the bevel at rows 1 and 18.
    g.fillRect(2, 2, w - 4, h - 4);

    const juce::String caption = getButtonText();
    // The under-layer has to come before the normal caption, which is drawn over it in every case:
    // "M" is drawn twice, "ON" once.
    if (caption.length() == 1)
    {
        // A dark, larger under-layer makes single letters read as engraved.
        g.setColour(juce::Colour(palette::engraving));
        g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), 15.5f, juce::Font::bold));
        g.drawText(caption, 0, 0, w, h, juce::Justification::centred, false);
    }
    g.setColour(findColour(on ? textColourOnId : textColourOffId));
    g.setFont(applicationFont());
    g.drawFittedText(caption, 0, 0, w, h, juce::Justification::centred, 1, minimumTextScale);
}

} // namespace orva
