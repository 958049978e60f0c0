#pragma once

// The dialog's controls over DriverOptions: it shows the card list and the loaded card's settings
// and forwards every click and keystroke; what it shows comes from DriverOptions afterwards.

#include "orva/options/DriverOptions.h"
#include "orva/options/UpDownControl.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::options
{

inline constexpr const char* dialogCaption = "Orva Driver Options";

class OptionsDialog : public juce::Component, private juce::ListBoxModel, private juce::KeyListener
{
public:
    // The dialog's size in dialog units of its 8-point font.
    static constexpr int widthUnits = 210;
    static constexpr int heightUnits = 134;

    OptionsDialog(DriverOptions& options, std::function<void()> restart, std::function<void()> close);

    void resized() override;
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override;

    // The controls, for tests.
    juce::ListBox& cardList() { return list; }
    juce::ToggleButton& topologyBox() { return topology; }
    juce::ToggleButton& midiBox() { return midi; }
    juce::TextEditor& waveField() { return wave; }
    UpDownControl& waveUpDown() { return upDown; }
    juce::TextButton& restartButton() { return restart; }
    juce::TextButton& closeButton() { return close; }

private:
    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged(int lastRowSelected) override;
    bool keyPressed(const juce::KeyPress&, juce::Component*) override;

    void showCard();

    DriverOptions& options;
    juce::ListBox list{"cards", this};
    juce::ToggleButton topology{"Topology Driver"};
    juce::ToggleButton midi{"MIDI Driver"};
    juce::TextEditor wave{"wave devices"};
    UpDownControl upDown;
    juce::Label waveLabel{{}, "Num WDM Devices"};
    juce::TextButton restart{"Restart Windows"};
    juce::TextButton close{"Close"};
    juce::Label restartNote{{}, "Any changes will not take effect until you Restart Windows."};
    // The hidden channel-mode group: hidden on every load, it never takes part.
    juce::GroupComponent channelMode{{}, "Channel Mode"};
    juce::ToggleButton mode16{"16-Channel"}, mode24{"24-Channel"}, mode32{"32-Channel"};
    bool selectingLoadedCard = false;
};

} // namespace orva::options
