#pragma once

#include "orva/desktop/QueuedWindowEvents.h"
#include "orva/platform/GlobalHotKeys.h"
#include "orva/tray/CMixer.h"
#include "orva/tray/TrayVolume.h"
#include "orva/tray/gui/DescriptorWatch.h"
#include "orva/tray/gui/TrayIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orva::tray
{

// The resident program: checks the mixers, loads the sets, takes the hot keys and shows the icon;
// then it only wakes for a key, a click on the icon or a dialog.
class TrayVolumeApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "OrvaTrayVolume"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override { quit(); }

private:
    void command(int id);
    void openSettings();
    void openLearn(int learnId);
    void startMixer();

    std::unique_ptr<juce::LookAndFeel> look;
    std::unique_ptr<desktop::QueuedWindowEvents> windowEvents;
    std::unique_ptr<CMixer> mixer;
    std::unique_ptr<TrayVolume> tray;
    std::unique_ptr<platform::GlobalHotKeys> hotKeys;
    std::unique_ptr<DescriptorWatch> hotKeyWatch;
    std::unique_ptr<TrayIcon> icon;
    // The open dialogs, closed before what they edit goes at the end.
    juce::Component::SafePointer<juce::Component> settingsWindow;
    juce::Component::SafePointer<juce::Component> learnWindow;
    bool settingsOpen = false;
    bool learnOpen = false;
};

} // namespace orva::tray
