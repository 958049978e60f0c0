#pragma once

// The binding's message boxes as the program's own modal JUCE boxes.

#include "orva/desktop/QueuedWindowEvents.h"
#include "orva/mixerapi/MessageBoxService.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::desktop
{

class WindowMessageBox : public mixerapi::MessageBoxService
{
public:
    // A non-empty `caption` heads every box in place of the one the binding names.
    explicit WindowMessageBox(juce::MessageBoxIconType icon, juce::String caption = {});

    // For a program without a tick of its own: the box's clicks are taken while it is open.
    void watchWith(QueuedWindowEvents* windowEvents);

    void show(const std::string& text, const std::string& caption) override;

    // The box `show` opens: texts from UTF-8, the icon, one OK button.
    juce::MessageBoxOptions boxFor(const std::string& text, const std::string& caption) const;

private:
    juce::MessageBoxIconType icon;
    juce::String fixedCaption;
    QueuedWindowEvents* windowEvents = nullptr;
};

} // namespace orva::desktop
