/*
 * Paints a small text box with an optional level bar and reports left clicks through onNotify. The
 * setters that affect the picture compare before they store, so setting the same value again costs
 * no repaint, and paint() draws entirely from the stored fields.
 */
#include "orva/legacy/controls/FaderValue.h"

#include "orva/legacy/controls/ControlFonts.h"
#include "orva/legacy/controls/OwnClip.h"
#include "orva/legacy/controls/SunkenEdge.h"
#include "orva/legacy/palette/Palette.h"

#include <algorithm>

namespace orva::legacy
{

FaderValue::FaderValue() : textColour(palette::brightText), background(palette::darkShadow)
{
    paintWithOwnClip(*this);
    setOpaque(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void FaderValue::setText(const juce::String& newText)
{
    if (newText == text)
        return;
    text = newText;
    repaint();
}

void FaderValue::setTextColour(juce::Colour colour)
{
    if (colour == textColour)
        return;
    textColour = colour;
    repaint();
}

void FaderValue::setBackgroundColour(juce::Colour colour)
{
    if (colour == background)
        return;
    background = colour;
    repaint();
}

void FaderValue::setIndicator(int percent, juce::Colour colour)
{
    // Clamped before the comparison, so 150 after 100 in the same colour counts as no change.
    percent = std::clamp(percent, 0, 100);
    if (percent == indicatorPercent && colour == indicatorColour)
        return;
    indicatorPercent = percent;
    indicatorColour = colour;
    repaint();
}

void FaderValue::paint(juce::Graphics& g)
{
    clipToOwnBounds(g, *this);
    g.fillAll(background);
    drawSunkenEdge(g, getLocalBounds());
    g.setColour(textColour);
    g.setFont(smallControlFont());
    g.drawText(text, getLocalBounds().reduced(1, 0), juce::Justification::centred, false);
    if (indicatorPercent == 0)
        return;
    const auto bar = juce::Rectangle<int>(getWidth() - 4, 2, 2, std::max(0, getHeight() - 4));
    // The bar gets its own ground, which covers any text that reaches under it.
    g.setColour(background);
    g.fillRect(bar);
    // Whole-number division rounds down: in a box 16 pixels high the bar has 12 rows, so 50
    // percent lights the lower 6 and 5 percent lights none.
    const int lit = bar.getHeight() * indicatorPercent / 100;
    g.setColour(indicatorColour);
    g.fillRect(bar.withTop(bar.getBottom() - lit));
}

void FaderValue::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown() && onNotify)
        onNotify();
}

} // namespace orva::legacy
