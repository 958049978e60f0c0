#pragma once

// The program's message boxes: captioned with its title, modal, an OK button.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

inline constexpr const char* programTitle = "Orva Mixer";

void showErrorBox(const juce::String& text);
void showInformationBox(const juce::String& text);

} // namespace orva::legacy
