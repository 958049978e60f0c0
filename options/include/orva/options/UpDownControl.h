#pragma once

// The up-down arrows beside the wave-device field: each click is one step up or down.

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::options
{

class UpDownControl : public juce::Component
{
public:
    UpDownControl();
    std::function<void(int delta)> onStep;
    void resized() override;

private:
    juce::ArrowButton up{"up", 0.75f, juce::Colours::black};
    juce::ArrowButton down{"down", 0.25f, juce::Colours::black};
};

} // namespace orva::options
