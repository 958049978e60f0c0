#pragma once

#include "orva/platform/KeyLearner.h"
#include "orva/tray/TrayVolume.h"
#include "orva/tray/gui/DescriptorWatch.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orva::tray
{

// The learn dialog of one function: while it is open the hot keys are let go, and every key
// pressed anywhere becomes that function's key at once; the boxes show its modifiers.
class LearnPanel : public juce::Component
{
public:
    LearnPanel(TrayVolume& tray, int learnId);
    ~LearnPanel() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    // A key report: shown, and stored into the set at once; a key that cannot be stored leaves the
    // function's key as it was and says so.
    void keyReported(uint32_t virtualKey, uint32_t modifiers);
    juce::String keyText() const { return assignedKey.getText(); }

private:
    void show(uint32_t virtualKey, uint32_t modifiers);

    TrayVolume& tray;
    int learnId;
    juce::ToggleButton alt{"Alt"};
    juce::ToggleButton ctrl{"Ctrl"};
    juce::ToggleButton shift{"Shift"};
    juce::Label assignedKey;
    juce::Label refusal;
    std::unique_ptr<platform::KeyLearner> learner;
    std::unique_ptr<DescriptorWatch> watch;
};

class LearnWindow : public juce::DialogWindow
{
public:
    LearnWindow(TrayVolume& tray, int learnId);
    void closeButtonPressed() override;
};

} // namespace orva::tray
