/*
 * Builds one bold font on first use and shares it.
 */
#include "orva/app/ProgramFont.h"

namespace orva::app
{

const juce::Font& programFont()
{
    static const juce::Font font("Verdana", 13.5f, juce::Font::bold);
    return font;
}

} // namespace orva::app
