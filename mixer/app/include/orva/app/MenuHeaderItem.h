#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::app
{

// The picture above the Zephra items of the Settings menu; it cannot be chosen.
class MenuHeaderItem : public juce::PopupMenu::CustomComponent
{
public:
    MenuHeaderItem() : juce::PopupMenu::CustomComponent(false) {}
    void getIdealSize(int& idealWidth, int& idealHeight) override;
    void paint(juce::Graphics& g) override;
};

} // namespace orva::app
