#pragma once

// "Registration Status": the four steps of a sending, the current one enabled, the others greyed,
// and a Cancel (the close box too) that asks the sending to stop.

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orva::registration
{

class StatusWindow : public juce::DocumentWindow
{
public:
    StatusWindow();
    void showStep(int step);
    int currentStep() const { return step; }
    // Called once, on the message thread; the window stays until the sending has stopped.
    std::function<void()> onCancel;
    void closeButtonPressed() override;

private:
    class Steps;
    Steps* steps;
    int step = 0;
};

} // namespace orva::registration
