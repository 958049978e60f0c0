#pragma once

// A popup-menu item that shows an image: the header above the Zephra items of the Settings menu.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

class CustomMenuComponent : public juce::PopupMenu::CustomComponent
{
public:
    CustomMenuComponent();
    ~CustomMenuComponent() override;

    void paint(juce::Graphics& g) override;
    void getIdealSize(int& idealWidth, int& idealHeight) override;

private:
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomMenuComponent)
};

} // namespace orva
