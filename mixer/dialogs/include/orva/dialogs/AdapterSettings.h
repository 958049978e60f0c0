#pragma once

#include "orva/dialogs/AdapterSettingsModel.h"
#include "orva/dialogs/ConfigurationWords.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orva
{

class CMixerAPI;

// The "Adapter Settings" dialog: the adapters' order and channel modes, stored by the cards and
// applied when the computer restarts.
class AdapterSettings : public juce::Component, private juce::Button::Listener
{
public:
    // How the modal loop ended.
    enum Result
    {
        closed = 0,
        cancelled = 1,
        saved = 2,
        savedAndRestart = 3,
    };

    AdapterSettings(CMixerAPI& api, ConfigurationWords& words);
    ~AdapterSettings() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}

    const AdapterSettingsModel& model() const { return settings; }
    juce::Button& rowButton(int row) { return *rows[size_t(row)]; }
    juce::Button& modeButton(int k) { return *modes[size_t(k)]; }
    juce::Button& moveUpButton() { return moveUp; }
    juce::Button& moveDownButton() { return moveDown; }
    juce::Button& saveButton() { return save; }
    juce::Button& restartButton() { return restart; }
    juce::Button& cancelButton() { return cancel; }
    juce::Component& channelModeGroup() { return modeGroup; }

private:
    void buttonClicked(juce::Button* button) override;
    void RefreshLabels();
    void showSelection();
    void finish(Result result);

    AdapterSettingsModel settings;
    juce::GroupComponent listGroup{{}, "Adapter List"};
    juce::GroupComponent modeGroup{{}, "Channel Mode"};
    std::array<std::unique_ptr<juce::ToggleButton>, AdapterSettingsModel::rowCount> rows;
    std::array<std::unique_ptr<juce::ToggleButton>, 6> modes;
    juce::TextButton moveUp{"Move Up"};
    juce::TextButton moveDown{"Move Down"};
    juce::TextEditor note;
    juce::TextButton cancel{"Cancel"};
    juce::TextButton save{"Save"};
    juce::TextButton restart{"Restart"};
};

// Shows the dialog modally over `parent` and, when it ends with "Restart", restarts the computer
// (or tells the user why it could not) and, where the restart does not close programs itself,
// ends the program. Returns the dialog's result.
int runAdapterSettingsDialog(CMixerAPI& api, juce::Component* parent);

} // namespace orva
