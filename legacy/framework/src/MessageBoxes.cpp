/*
 * Shows a text in a JUCE alert window titled with programTitle, with a warning icon or with none.
 */
#include "orva/legacy/framework/MessageBoxes.h"

namespace orva::legacy
{

void showErrorBox(const juce::String& text)
{
    juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::WarningIcon, programTitle, text);
}

void showInformationBox(const juce::String& text)
{
    juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::NoIcon, programTitle, text);
}

} // namespace orva::legacy
