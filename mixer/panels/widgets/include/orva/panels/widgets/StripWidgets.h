#pragma once

// Small pieces of the strip conventions that touch JUCE widgets: quiet value changes, the section
// frame, the stream-format lamp and the dropout bubble of a pair.

#include "orva/panels/widgets/Indicator.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

namespace orva
{

// Sets the value without notifying listeners, and only when it differs, so a poll never writes back.
void setValueQuietly(juce::Slider& slider, double value);

// Grooves between pairs and bevelled edges; the background is left to the parent.
void paintSectionFrame(juce::Graphics& g, int strips, int height);

// Lime while an application streams through the low-latency driver, else the dark lamp.
void showStreamFormatColours(Indicator& indicator, bool lit);

// The red "Dropout N" notice that points at a pair's indicator for 2 seconds.
class DropoutBubble
{
public:
    DropoutBubble();
    ~DropoutBubble();

    void show(juce::Component& target, const juce::String& text);
    juce::BubbleMessageComponent& component() { return bubble; }
    const juce::String& lastText() const { return text; }

    static constexpr int shownMs = 2000;

private:
    juce::BubbleMessageComponent bubble;
    juce::String text;
};

} // namespace orva
