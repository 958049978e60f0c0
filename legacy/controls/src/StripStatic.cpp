/*
 * Shows a short, read-only text, optionally inside a sunken edge, and lets mouse clicks pass
 * through. The setters compare with the stored value and repaint only on a change, so callers may
 * send the same value repeatedly. A sunken text starts with the button face colour behind it, a
 * flat one with a transparent background.
 */
#include "orva/legacy/controls/StripStatic.h"

#include "orva/legacy/controls/ControlFonts.h"
#include "orva/legacy/controls/OwnClip.h"
#include "orva/legacy/controls/SunkenEdge.h"
#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{

StripStatic::StripStatic(bool sunken_, juce::Justification justification_)
    : sunken(sunken_), justification(justification_), textColour(juce::Colour(palette::text)),
      background(sunken_ ? juce::Colour(palette::buttonFace) : juce::Colours::transparentBlack)
{
    paintWithOwnClip(*this);
    setInterceptsMouseClicks(false, false);
}

void StripStatic::setText(const juce::String& newText)
{
    if (newText == text)
        return;
    text = newText;
    repaint();
}

void StripStatic::setTextColour(juce::Colour colour)
{
    if (colour == textColour)
        return;
    textColour = colour;
    repaint();
}

void StripStatic::setBackground(juce::Colour colour)
{
    if (colour == background)
        return;
    background = colour;
    repaint();
}

void StripStatic::paint(juce::Graphics& g)
{
    clipToOwnBounds(g, *this);
    auto bounds = getLocalBounds();
    if (!background.isTransparent())
    {
        g.setColour(background);
        g.fillRect(bounds);
    }
    if (sunken)
        drawSunkenEdge(g, bounds);
    g.setColour(textColour);
    g.setFont(tahomaFont(11.0f));
    // A height of 20 px still gives one line, 21 px allows two. Text that is too wide is squeezed
    // to 60% before it is shortened.
    g.drawFittedText(text, bounds.reduced(2, 0), justification, bounds.getHeight() > 20 ? 2 : 1, 0.6f);
}

} // namespace orva::legacy
