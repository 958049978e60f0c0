#pragma once

// OMixerOptions: one dialog over the machine's cards, centred and on top; it ends when the dialog
// closes or the computer restarts.

#include "orva/desktop/QueuedWindowEvents.h"
#include "orva/options/DriverOptions.h"
#include "orva/options/OptionsDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orva::options
{

class OptionsApplication : public juce::JUCEApplication
{
public:
    OptionsApplication();
    ~OptionsApplication() override;
    const juce::String getApplicationName() override { return "OMixerOptions"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override { quit(); }

private:
    class Window;

    void restartWindows();
    void showMessage(const OptionsMessage& message);

    juce::LookAndFeel_V4 lookAndFeel{juce::LookAndFeel_V4::getLightColourScheme()};
    std::unique_ptr<platform::PciDeviceList> devices;
    std::unique_ptr<DriverOptions> options;
    std::unique_ptr<Window> window;
    desktop::QueuedWindowEvents windowEvents;
};

} // namespace orva::options
