/*
 * Makes the controls' fonts, taking DejaVu Sans where the wanted typeface is not installed.
 */
#include "orva/legacy/controls/ControlFonts.h"

namespace orva::legacy
{
namespace
{

juce::String faceOrStandIn(const juce::String& wanted)
{
    // The list is read once, on the first call, so a face installed later goes unnoticed.
    static const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    return installed.contains(wanted, true) ? wanted : juce::String("DejaVu Sans");
}

} // namespace

juce::Font smallControlFont()
{
    return juce::Font(faceOrStandIn("Small Fonts"), 9.5f, juce::Font::plain);
}

juce::Font scaleLabelFont()
{
    return juce::Font(faceOrStandIn("Small Fonts"), 8.5f, juce::Font::plain);
}

juce::Font tahomaFont(float height)
{
    return juce::Font(faceOrStandIn("Tahoma"), height, juce::Font::plain);
}

} // namespace orva::legacy
