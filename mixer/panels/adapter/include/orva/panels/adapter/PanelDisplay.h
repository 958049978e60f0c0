#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

// A sunken value display of the adapter panel (rate, source, SRC ratio); lit while its toggle
// state is on or when its colours are set so.
class PanelDisplay : public juce::TextButton
{
public:
    PanelDisplay();

    void paint(juce::Graphics& g) override;
    void resized() override {}
};

} // namespace orva
