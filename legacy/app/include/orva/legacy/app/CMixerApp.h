#pragma once

// The legacy mixer's application: one copy per user and display, the start-up checks with their
// messages, a document per qualifying card, and the main frame.

#include "orva/desktop/WindowMessageBox.h"
#include "orva/legacy/app/CMainFrame.h"
#include "orva/legacy/framework/Profile.h"
#include "orva/legacy/framework/SingleInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

inline constexpr const char* noBindingMessage = "Unable to locate mixer device driver.";
inline constexpr const char* noDevicesMessage = "No mixer device drivers are available.";
inline constexpr const char* noCardMessage =
    "This application is only useful with the OrvaTWO, Pico or Tessel.";

class CMixerApp : public juce::JUCEApplication
{
public:
    CMixerApp();
    ~CMixerApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    // True turns off JUCE's own single-copy check; the instance member serves that purpose
    // instead.
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    void endWithMessage(const char* text);

    desktop::WindowMessageBox bindingMessageBox{juce::MessageBoxIconType::WarningIcon};
    // Declared before the main frame, so it is destroyed after it.
    juce::LookAndFeel_V4 lookAndFeel;
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<Profile> profile;
    std::unique_ptr<CMainFrame> mainFrame;
};

} // namespace orva::legacy
