/*
 * Draws a vertical fader and turns mouse, wheel and key input into scroll reports. The input
 * handlers leave the knob where it is: each report goes through send() to onScroll, and the knob
 * moves only on setPosition() or a size change. FaderLaw holds the range, position, knob place and
 * tick lines; the component passes it the current size through geometry() and paints what it
 * returns. The dragging flag ties drag and release reports to a left press that began on this
 * fader.
 */
#include "orva/legacy/controls/Fader.h"

#include "orva/legacy/controls/OwnClip.h"
#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/legacy/controls/SunkenEdge.h"
#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{
namespace
{

// The knob: a moulded grey cap with a dark grip line across its middle, drawn once.
const juce::Image& knobImage()
{
    // Built on the first call and shared by every fader afterwards. The image starts out
    // transparent, so the rounded corners let the fader's ground show through.
    static const juce::Image image = []
    {
        juce::Image knob(juce::Image::ARGB, Fader::knobWidth, Fader::knobHeight, true);
        juce::Graphics g(knob);
        const auto area = juce::Rectangle<float>(0.0f, 0.0f, Fader::knobWidth, Fader::knobHeight);
        g.setGradientFill(juce::ColourGradient(juce::Colour(palette::knobTop), 0.0f, 0.0f,
                                               juce::Colour(palette::knobBottom), 0.0f,
                                               static_cast<float>(Fader::knobHeight), false));
        // Drawn in by half a pixel on each side, the one-pixel outline runs through pixel centres
        // and stays crisp and inside the image.
        g.fillRoundedRectangle(area.reduced(0.5f), 2.0f);
        g.setColour(juce::Colour(palette::knobEdge));
        g.drawRoundedRectangle(area.reduced(0.5f), 2.0f, 1.0f);
        for (int y : {4, 7, 13, 16})
        {
            g.setColour(juce::Colour(palette::knobGroove));
            g.fillRect(3, y, Fader::knobWidth - 6, 1);
        }
        g.setColour(juce::Colour(palette::knobGrip));
        // With a height of 21 the dark grip fills rows 9 and 10 and the light line row 11, between
        // the grooves at 7 and 13.
        g.fillRect(1, Fader::knobHeight / 2 - 1, Fader::knobWidth - 2, 2);
        g.setColour(juce::Colour(palette::knobGripLight));
        g.fillRect(1, Fader::knobHeight / 2 + 1, Fader::knobWidth - 2, 1);
        return knob;
    }();
    return image;
}

} // namespace

Fader::Fader()
{
    paintWithOwnClip(*this);
    setWantsKeyboardFocus(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // An opaque component must cover every pixel itself; the fillAll() in paint() does that.
    setOpaque(true);
}

FaderGeometry Fader::geometry() const
{
    return {getWidth(), getHeight(), knobWidth, knobHeight};
}

void Fader::setRange(int minimum, int maximum)
{
    law.setRange(minimum, maximum);
}

void Fader::setPosition(int position)
{
    // Read first, because the law overwrites it. Neighbouring positions can share a pixel row; the
    // new position is then stored, but nothing needs repainting.
    const int oldTop = law.knobTop();
    if (!law.setPosition(position, geometry()))
        return;
    if (law.knobTop() != oldTop)
    {
        repaint(law.knobLeft(), oldTop, knobWidth, knobHeight);
        repaint(law.knobLeft(), law.knobTop(), knobWidth, knobHeight);
    }
}

void Fader::setTick(int position)
{
    if (law.addTick(position, geometry()))
        repaint();
}

void Fader::resized()
{
    law.resized(geometry());
    // Places the knob for the new height from the stored position. While the maximum is 0 this
    // changes nothing, and the placement made just above stands.
    law.setPosition(law.position(), geometry());
}

void Fader::paint(juce::Graphics& g)
{
    clipToOwnBounds(g, *this);
    const int w = getWidth(), h = getHeight(), half = knobHeight / 2;
    g.fillAll(juce::Colour(palette::faderBackground));
    drawSunkenEdge(g, getLocalBounds());
    const int centre = w / 2;
    g.setColour(juce::Colour(palette::buttonShadow));
    // The groove stops half a knob short of each end: at a height of 121, half is 10 and the slot
    // covers rows 10 to 110. This shadow lies one pixel right of and below the slot, which is
    // painted after the marks so that it runs unbroken across them.
    g.fillRect(centre + 1, half + 1, 1, h - 2 * half);
    g.setColour(juce::Colour(palette::faderTicks));
    g.fillRect(centre - 5, half, 11, 1);
    g.fillRect(centre - 5, h - half, 11, 1);
    for (int i = 0; i < law.tickCount(); ++i)
        g.fillRect(centre - 5, law.tickY(i), 11, 1);
    g.setColour(juce::Colour(palette::faderSlot));
    g.fillRect(centre, half, 1, h - 2 * half);
    g.drawImageAt(knobImage(), law.knobLeft(), law.knobTop());
    if (hasKeyboardFocus(false))
    {
        g.setColour(juce::Colour(palette::faderLine));
        g.drawRect(law.knobLeft() - 1, law.knobTop() - 1, knobWidth + 2, knobHeight + 2, 1);
    }
}

void Fader::send(int code, int position)
{
    if (onScroll)
        onScroll(code, position);
}

void Fader::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    grabKeyboardFocus();
    dragging = true;
}

void Fader::mouseDrag(const juce::MouseEvent& event)
{
    if (dragging)
        send(scroll::thumbTrack, law.positionForPointer(event.y, geometry()));
}

void Fader::mouseUp(const juce::MouseEvent& event)
{
    if (!dragging)
        return;
    dragging = false;
    // A press and release without movement still reports a position here, since mouseDown() itself
    // sends nothing.
    send(scroll::endScroll, law.positionForPointer(event.y, geometry()));
}

void Fader::mouseDoubleClick(const juce::MouseEvent&)
{
    dragging = false;
    send(scroll::thumbPosition, law.position());
}

void Fader::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f)
        return;
    grabKeyboardFocus();
    // The position goes out unchanged: the code gives only the direction, and the size of the step
    // is left to the receiver.
    send(wheel.deltaY > 0.0f ? scroll::lineUp : scroll::lineDown, law.position());
}

bool Fader::keyPressed(const juce::KeyPress& key)
{
    FaderKey which = FaderKey::Other;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::pageUpKey)
        which = FaderKey::PageUp;
    else if (code == juce::KeyPress::pageDownKey)
        which = FaderKey::PageDown;
    else if (code == juce::KeyPress::homeKey)
        which = FaderKey::Home;
    else if (code == juce::KeyPress::endKey)
        which = FaderKey::End;
    else if (code == juce::KeyPress::leftKey)
        which = FaderKey::Left;
    else if (code == juce::KeyPress::upKey)
        which = FaderKey::Up;
    else if (code == juce::KeyPress::rightKey)
        which = FaderKey::Right;
    else if (code == juce::KeyPress::downKey)
        which = FaderKey::Down;
    const auto scrollCode = faderScrollCodeForKey(which);
    // Returning false lets the toolkit offer the unused key to the parent component.
    if (!scrollCode)
        return false;
    send(*scrollCode, law.position());
    return true;
}

} // namespace orva::legacy
