/*
 * Supplies the dialogs' font, Tahoma where it is installed and DejaVu Sans otherwise.
 */
#include "orva/tray/gui/DialogUnits.h"

namespace orva::tray
{

juce::Font dialogFont()
{
    // Static, so the installed fonts are searched on the first call only.
    static const juce::String name =
        juce::Font::findAllTypefaceNames().contains("Tahoma") ? "Tahoma" : "DejaVu Sans";
    return juce::Font(name, 11.0f, juce::Font::plain);
}

} // namespace orva::tray
