/*
 * Draws a horizontal position strip and reports pointer and key moves through onScroll. Input
 * leaves the stored position alone; setPosition() changes it and also refreshes the text of the
 * buddy box. The panner rules convert between positions and pixels, and the dragging flag ties
 * drag and release reports to a left press that began on this strip.
 */
#include "orva/legacy/controls/Panner.h"

#include "orva/legacy/controls/OwnClip.h"
#include "orva/legacy/controls/PannerLaw.h"
#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/legacy/controls/SunkenEdge.h"
#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{

Panner::Panner()
{
    paintWithOwnClip(*this);
    setWantsKeyboardFocus(true);
    setOpaque(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void Panner::setPosition(int newPosition)
{
    position = newPosition;
    repaint();
    showOnBuddy();
}

void Panner::setBuddy(FaderValue* value)
{
    // The text is shown at once, so a newly attached box need not wait for the next move.
    buddy = value;
    showOnBuddy();
}

void Panner::showOnBuddy()
{
    // The safe pointer turns null when the box is deleted, so the panner may outlive it.
    if (buddy != nullptr)
        buddy->setText(pannerText(position));
}

void Panner::paint(juce::Graphics& g)
{
    clipToOwnBounds(g, *this);
    const int w = getWidth(), h = getHeight();
    g.fillAll(juce::Colour(palette::darkShadow));
    drawSunkenEdge(g, getLocalBounds());
    g.setColour(juce::Colour(palette::faderCentre));
    g.fillRect(w / 2, 2, 1, h - 4);
    g.setColour(juce::Colour(palette::faderLine));
    // Painted after the centre mark, so the position line wins where the two overlap.
    g.fillRect(pannerLineX(position, w), 2, 2, h - 4);
    if (hasKeyboardFocus(false))
    {
        g.setColour(juce::Colour(palette::caret));
        g.fillRect(pannerCaretX(position, w), 1, 1, h - 2);
    }
}

void Panner::send(int code, int value)
{
    if (onScroll)
        onScroll(code, value);
}

void Panner::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    grabKeyboardFocus();
    dragging = true;
}

void Panner::mouseDrag(const juce::MouseEvent& event)
{
    if (dragging)
        send(scroll::thumbTrack, pannerPositionForPointer(event.x));
}

void Panner::mouseUp(const juce::MouseEvent& event)
{
    if (!dragging)
        return;
    dragging = false;
    send(scroll::endScroll, pannerPositionForPointer(event.x));
}

void Panner::mouseDoubleClick(const juce::MouseEvent&)
{
    dragging = false;
    // Position 0 is the centre, reported as a finished move.
    send(scroll::endScroll, 0);
}

bool Panner::keyPressed(const juce::KeyPress& key)
{
    PannerKey which = PannerKey::Other;
    if (key.getKeyCode() == juce::KeyPress::homeKey)
        which = PannerKey::Home;
    else if (key.getKeyCode() == juce::KeyPress::leftKey)
        which = PannerKey::Left;
    else if (key.getKeyCode() == juce::KeyPress::rightKey)
        which = PannerKey::Right;
    const auto action = pannerActionForKey(which);
    if (!action)
        return false;
    // An action without a position of its own carries the current one, so its code alone tells the
    // direction.
    send(action->code, action->position.value_or(position));
    return true;
}

} // namespace orva::legacy
