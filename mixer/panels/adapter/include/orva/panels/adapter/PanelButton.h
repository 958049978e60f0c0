#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

// The adapter panel's push button: bevelled, dark grey when off, blue when on. Clicking does not
// toggle it; the panel sets the state.
class PanelButton : public juce::TextButton
{
public:
    explicit PanelButton(const juce::String& caption);

    void paint(juce::Graphics& g) override;
};

} // namespace orva
