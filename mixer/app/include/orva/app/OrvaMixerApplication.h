#pragma once

// The application object: decides at start which program serves the machine, and owns the
// settings and the main window while this mixer runs.

#include "orva/app/ProgramLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orva::app
{

class MainAppWindow;
class MixerSettings;

class OrvaMixerApplication : public juce::JUCEApplication
{
public:
    OrvaMixerApplication();
    ~OrvaMixerApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override;

private:
    // Every window and message box of the program wears it, so it outlives them.
    ProgramLookAndFeel look;
    std::unique_ptr<MainAppWindow> mainWindow;
    std::unique_ptr<MixerSettings> settings;
};

} // namespace orva::app
