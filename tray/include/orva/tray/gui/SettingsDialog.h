#pragma once

#include "orva/tray/TrayVolume.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::tray
{

// The settings dialog: per set its active box, mixer button, sixteen channel buttons and four
// "Learn" buttons. Every click changes the set at once; the boxes show what the set holds.
class SettingsPanel : public juce::Component
{
public:
    SettingsPanel(TrayVolume& tray, CMixer& mixer, std::function<void(int learnId)> onLearn);

    void paint(juce::Graphics&) override;
    void resized() override;
    // Shows the sets as they now are.
    void refresh();

    // Control ids as the dialog numbers them: b = 1000 + 100 s; b active, b + 1 mixer,
    // b + 2 .. b + 17 channels, b + 18 .. b + 21 learn.
    juce::Component* controlWithId(int id);

private:
    struct SetControls
    {
        juce::ToggleButton active;
        juce::TextButton mixer;
        std::array<juce::TextButton, 16> channels;
        std::array<juce::TextButton, 4> learn;
    };

    void showMixerMenu(int set);

    TrayVolume& tray;
    CMixer& mixer;
    std::function<void(int)> onLearn;
    std::array<SetControls, 4> sets;
};

// The window around it; closing it saves the four sets.
class SettingsWindow : public juce::DialogWindow
{
public:
    SettingsWindow(TrayVolume& tray, CMixer& mixer, std::function<void(int learnId)> onLearn);
    void closeButtonPressed() override;
    SettingsPanel& panel() { return *settings; }

    // Right edge 25 pixels left of the desktop's right edge, bottom edge 55 pixels above its bottom.
    static juce::Point<int> placeNearBottomRight(juce::Rectangle<int> desktop, juce::Rectangle<int> window);

private:
    TrayVolume& tray;
    SettingsPanel* settings;
};

} // namespace orva::tray
