/*
 * Paints a small round lamp, green, red or unlit, that lets mouse clicks pass through to whatever
 * lies behind it. A new state is stored and triggers a repaint, and the next paint picks its
 * colours from that stored state. Setting the state it already has causes no repaint.
 */
#include "orva/legacy/controls/StripLed.h"

#include "orva/legacy/controls/OwnClip.h"
#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{

StripLed::StripLed()
{
    paintWithOwnClip(*this);
    setInterceptsMouseClicks(false, false);
}

void StripLed::setState(State newState)
{
    if (newState == state)
        return;
    state = newState;
    repaint();
}

void StripLed::paint(juce::Graphics& g)
{
    clipToOwnBounds(g, *this);
    const auto area = getLocalBounds().toFloat().reduced(1.0f);
    const juce::Colour lit = state == State::green ? juce::Colour(palette::segmentGreenOn)
                             : state == State::red ? juce::Colour(palette::segmentRedOn)
                                                   : juce::Colour(palette::lampOff);
    g.setColour(lit);
    g.fillEllipse(area);
    g.setColour(juce::Colour(palette::buttonShadow));
    g.drawEllipse(area, 1.0f);
    if (state != State::off)
    {
        g.setColour(juce::Colours::white.withAlpha(0.6f));
        // On a 12 by 12 lamp the disc spans 1 to 11, so this highlight covers 3.5 to 6.5 across
        // and 3 to 6 down.
        g.fillEllipse(area.getX() + area.getWidth() * 0.25f, area.getY() + area.getHeight() * 0.2f,
                      area.getWidth() * 0.3f, area.getHeight() * 0.3f);
    }
}

} // namespace orva::legacy
