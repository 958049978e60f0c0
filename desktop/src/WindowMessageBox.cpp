/*
 * Shows the binding's messages as modal JUCE boxes. show starts the optional watcher and then
 * opens what boxFor builds; boxFor itself opens nothing.
 */
#include "orva/desktop/WindowMessageBox.h"

namespace orva::desktop
{

WindowMessageBox::WindowMessageBox(juce::MessageBoxIconType icon_, juce::String caption)
    : icon(icon_), fixedCaption(std::move(caption))
{
}

void WindowMessageBox::watchWith(QueuedWindowEvents* events)
{
    // Kept as a bare pointer, so the watcher must outlive every later call of show.
    windowEvents = events;
}

void WindowMessageBox::show(const std::string& text, const std::string& caption)
{
    // Must come first, because the call below returns only once the box is dismissed.
    if (windowEvents != nullptr)
        windowEvents->watch();
    juce::AlertWindow::show(boxFor(text, caption));
}

juce::MessageBoxOptions WindowMessageBox::boxFor(const std::string& text, const std::string& caption) const
{
    return juce::MessageBoxOptions()
        .withIconType(icon)
        .withTitle(fixedCaption.isNotEmpty() ? fixedCaption : juce::String::fromUTF8(caption.c_str()))
        .withMessage(juce::String::fromUTF8(text.c_str()))
        .withButton("OK");
}

} // namespace orva::desktop
