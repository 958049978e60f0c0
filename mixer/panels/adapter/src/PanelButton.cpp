/*
 * Draws the panel's push button. The constructor registers one colour set for off and one for on,
 * and paint() picks between them by the toggle state, so a button can be restyled through its
 * colour ids. Frame, bevel and corners go down first, then the gradient face, with the caption on
 * top. The frame and corner colours are fixed in paint().
 */
#include "orva/panels/adapter/PanelButton.h"

#include "orva/panels/adapter/PanelColourIds.h"
#include "orva/panels/adapter/PanelFont.h"

namespace orva
{

PanelButton::PanelButton(const juce::String& caption) : juce::TextButton(caption)
{
    namespace ids = panel_colour_ids;
    setColour(buttonColourId, juce::Colour(0xff4b4b4b));
    setColour(ids::buttonDark, juce::Colour(0xff3b3b3b));
    setColour(ids::bevelLight, juce::Colour(0xff484848));
    setColour(ids::bevelDark, juce::Colour(0xff3e3e3e));
    setColour(textColourOffId, juce::Colour(0xffaeaeae));
    setColour(buttonOnColourId, juce::Colour(0xff205e7b));
    setColour(ids::buttonOnDark, juce::Colour(0xff194c64));
    setColour(ids::bevelLightOn, juce::Colour(0xff397390));
    setColour(ids::bevelDarkOn, juce::Colour(0xff26576f));
    setColour(textColourOnId, juce::Colour(0xff92ddff));
}

void PanelButton::paint(juce::Graphics& g)
{
    namespace ids = panel_colour_ids;
    const bool on = getToggleState();
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colours::transparentBlack);

    // The frame lines stop two pixels short of each corner, which leaves room for the corner
    // pixels below.
    g.setColour(juce::Colour(0xff222222));
    g.fillRect(2, 0, w - 4, 1);
    g.fillRect(0, 2, 1, h - 4);
    g.fillRect(w - 1, 2, 1, h - 4);
    g.setColour(juce::Colour(0xff181818));
    g.fillRect(2, h - 1, w - 4, 1);

    g.setColour(findColour(on ? ids::bevelLightOn : ids::bevelLight));
    g.fillRect(2, 1, w - 4, 1);
    g.setColour(findColour(on ? ids::bevelDarkOn : ids::bevelDark));
    g.fillRect(1, 2, 1, h - 4);
    g.fillRect(w - 2, 2, 1, h - 4);
    g.fillRect(2, h - 2, w - 4, 1);

    // Twelve pixels round off the frame, three per corner; the outermost pixel of each corner is
    // left undrawn.
    g.setColour(juce::Colour(0xff303030));
    for (const auto& p : {juce::Point<int>(1, 0),
                          {0, 1},
                          {1, 1},
                          {w - 2, 0},
                          {w - 2, 1},
                          {w - 1, 1},
                          {0, h - 2},
                          {1, h - 2},
                          {1, h - 1},
                          {w - 2, h - 2},
                          {w - 1, h - 2},
                          {w - 2, h - 1}})
        g.fillRect(p.x, p.y, 1, 1);

    g.setGradientFill(juce::ColourGradient(findColour(on ? buttonOnColourId : buttonColourId), 2.0f, 2.0f,
                                           findColour(on ? ids::buttonOnDark : ids::buttonDark), 2.0f,
                                           float(h - 4), false));
    g.fillRect(2, 2, w - 4, h - 4);

    g.setColour(findColour(on ? textColourOnId : textColourOffId));
    g.setFont(panelFont());
    // One line at a minimum horizontal scale of 1.0 keeps a long caption from being squeezed.
    g.drawFittedText(getButtonText(), 0, 0, w, h, juce::Justification::centred, 1, 1.0f);
}

} // namespace orva
