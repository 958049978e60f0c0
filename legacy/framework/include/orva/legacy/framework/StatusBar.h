#pragma once

// The status bar: a message pane (the highlighted menu item's prompt, else "Ready") and the
// num-lock indicator pane, which reads "NUM" while num lock is on.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class StatusBar : public juce::Component, private juce::Timer
{
public:
    static constexpr int barHeight = 20;
    static constexpr const char* idleText = "Ready";

    StatusBar();
    ~StatusBar() override;

    void setMessage(const juce::String& text);
    const juce::String& getMessage() const { return message; }
    bool showsNumLock() const { return numLock; }

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override;

    juce::String message{idleText};
    bool numLock = false;
};

} // namespace orva::legacy
