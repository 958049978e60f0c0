/*
 * Wraps a text button as a JUCE toolbar item that is the button's private listener and keeps a
 * reference to the object that toolbar choices act on, while the accessor lets the owner reach the
 * button itself.
 */
#pragma once

#include "orva/app/toolbar/ToolbarTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::app
{

// A show/hide toggle for one part of every adapter's view: green while shown.
class TextButtonToolbarItem : public juce::ToolbarItemComponent, private juce::Button::Listener
{
public:
    TextButtonToolbarItem(int itemId, const juce::String& text, const juce::String& tooltip,
                          ToolbarTarget& target);
    ~TextButtonToolbarItem() override;

    bool getToolbarItemSizes(int toolbarDepth, bool isVertical, int& preferredSize, int& minSize,
                             int& maxSize) override;
    // The base class requires this override, but the child button does the painting.
    void paintButtonArea(juce::Graphics&, int, int, bool, bool) override {}
    void contentAreaChanged(const juce::Rectangle<int>&) override;

    juce::TextButton& button() { return textButton; }

private:
    void buttonClicked(juce::Button*) override;

    // Not owned, and it must stay alive as long as the item does.
    ToolbarTarget& target;
    juce::TextButton textButton;
};

} // namespace orva::app
