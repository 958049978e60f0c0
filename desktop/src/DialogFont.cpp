/*
 * Builds a dialog's font, choosing the face by what the machine has installed except on Windows.
 */
#include "orva/desktop/DialogFont.h"

namespace orva::desktop
{

juce::Font dialogFont(const juce::String& face, float height, int styleFlags)
{
#ifdef _WIN32
    return juce::Font(face, height, styleFlags);
#else
    // Listed once per process, so a face installed later is not seen until the next start.
    static const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    return juce::Font(installed.contains(face, true) ? face : juce::String(standInFace), height, styleFlags);
#endif
}

} // namespace orva::desktop
