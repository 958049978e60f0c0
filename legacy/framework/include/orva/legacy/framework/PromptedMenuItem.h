#pragma once

// A menu item that tells the status bar its prompt while it is highlighted, as the framework's
// menus do. It draws itself as a plain item of the look and feel.

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class PromptedMenuItem : public juce::PopupMenu::CustomComponent
{
public:
    using PromptSink = std::function<void(const juce::String& prompt)>;

    PromptedMenuItem(juce::String text, juce::String shortcut, bool ticked, bool enabled, juce::String prompt,
                     PromptSink sink);

    void getIdealSize(int& width, int& height) override;
    void paint(juce::Graphics& g) override;

    // Adds one command item with its prompt to a menu.
    static void add(juce::PopupMenu& menu, int commandId, const juce::String& text,
                    const juce::String& shortcut, bool ticked, bool enabled, const juce::String& prompt,
                    PromptSink sink);

private:
    juce::String text;
    juce::String shortcut;
    bool ticked;
    bool enabled;
    juce::String prompt;
    PromptSink sink;
    bool wasHighlighted = false;
};

} // namespace orva::legacy
