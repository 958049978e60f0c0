/*
 * Puts a label and a drop-down list into a JUCE toolbar as one item, which is the listener of its
 * own combo and keeps a reference to the object that toolbar choices act on.
 */
#pragma once

#include "orva/app/toolbar/ToolbarTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::app
{

// "Rate Select:" and the rate combo of the shown adapter.
class ComboBoxToolbarItem : public juce::ToolbarItemComponent, private juce::ComboBox::Listener
{
public:
    ComboBoxToolbarItem(int itemId, ToolbarTarget& target);
    ~ComboBoxToolbarItem() override;

    bool getToolbarItemSizes(int toolbarDepth, bool isVertical, int& preferredSize, int& minSize,
                             int& maxSize) override;
    // Empty because the child label and combo paint themselves.
    void paintButtonArea(juce::Graphics&, int, int, bool, bool) override {}
    void contentAreaChanged(const juce::Rectangle<int>&) override;

    juce::ComboBox& comboBox() { return combo; }

private:
    void comboBoxChanged(juce::ComboBox*) override;

    // Held by reference, so the target must outlive the item.
    ToolbarTarget& target;
    juce::Label label;
    juce::ComboBox combo;
};

} // namespace orva::app
