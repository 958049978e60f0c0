#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::registration
{

class RegisterApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Register"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String&) override;
    void shutdown() override {}
    void systemRequestedQuit() override { quit(); }

private:
    // A light desktop dialog's look, for the pages, the status window and every message box.
    juce::LookAndFeel_V4 look{juce::LookAndFeel_V4::getLightColourScheme()};
};

} // namespace orva::registration
