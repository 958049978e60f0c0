#pragma once

// The Play 1 Timing dialog: four captions and the figures of play1TimingTexts beside them; no
// buttons, Escape or the close box ends it.

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <string>

namespace orva::legacy::dialogs
{

inline constexpr const char* play1TimingCaption = "Play 1 Timing";

class CPlay1Timing : public juce::Component
{
public:
    explicit CPlay1Timing(const std::array<std::string, 4>& figures);

    // The figure of a value item (1007, 1008, 1010, 1011), empty for other ids.
    juce::String itemText(int id) const;

    void paint(juce::Graphics& g) override;

private:
    std::array<juce::Label, 4> captions;
    std::array<juce::Label, 4> values;
};

void showPlay1Timing(const std::array<std::string, 4>& figures, juce::Component* owner);

} // namespace orva::legacy::dialogs
