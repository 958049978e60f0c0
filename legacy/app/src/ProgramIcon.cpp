/*
 * Draws the program icon in code, as a rounded button face with three fader slots and a knob on
 * each. Lengths are in sixteenths of the edge, so the picture scales with the requested size.
 */
#include "orva/legacy/app/ProgramIcon.h"

#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{

juce::Image programIcon(int size)
{
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    const float unit = static_cast<float>(size) / 16.0f;
    const auto square = juce::Rectangle<float>(0.0f, 0.0f, 16.0f, 16.0f) * unit;
    g.setColour(juce::Colour(palette::buttonFace));
    g.fillRoundedRectangle(square.reduced(0.5f * unit), 2.0f * unit);
    g.setColour(juce::Colour(palette::darkShadow));
    g.drawRoundedRectangle(square.reduced(0.5f * unit), 2.0f * unit, unit);
    // Knob heights in sixteenths, left to right.
    const float knobs[] = {9.0f, 5.0f, 11.0f};
    for (int i = 0; i < 3; ++i)
    {
        // Slot centres fall at 3.5, 8 and 12.5 sixteenths.
        const float x = (3.5f + 4.5f * static_cast<float>(i)) * unit;
        g.setColour(juce::Colour(palette::faderSlot));
        g.fillRect(juce::Rectangle<float>(x - 0.5f * unit, 3.0f * unit, unit, 10.0f * unit));
        // The knob reaches from 1 above its listed height to 1.5 below: 9 covers 8 to 10.5.
        const auto knob =
            juce::Rectangle<float>(x - 1.75f * unit, (knobs[i] - 1.0f) * unit, 3.5f * unit, 2.5f * unit);
        g.setColour(juce::Colour(palette::faderCentre));
        g.fillRect(knob);
        g.setColour(juce::Colour(palette::faderLine));
        g.fillRect(knob.withSizeKeepingCentre(knob.getWidth(), 0.6f * unit));
    }
    return image;
}

} // namespace orva::legacy
