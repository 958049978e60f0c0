/*
 * Picks fonts from the list of installed typefaces, which is read once on first use, so a font
 * installed later goes unnoticed while the program runs.
 */
#include "orva/panels/widgets/PanelFonts.h"

namespace orva
{

juce::String availableTypeface(const juce::String& name)
{
    static const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    return installed.contains(name) ? name : juce::Font::getDefaultSansSerifFontName();
}

juce::Font applicationFont()
{
    static const juce::String typeface = availableTypeface("Verdana");
    return juce::Font(typeface, 13.5f, juce::Font::bold);
}

} // namespace orva
