/*
 * Turns raw peak values into repaints of the changed band of segments. setLevel gets that band
 * from the law and invalidates it; paint draws the segments and also steps the peak marker, so a
 * held peak falls only as paints happen.
 */
#pragma once

// Segmented LED level meter with peak hold and, for outputs, an overload box with its count.

#include "orva/panels/widgets/LevelMeterLaw.h"
#include "orva/panels/widgets/OverloadCounter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

class LevelMeter : public juce::Component
{
public:
    explicit LevelMeter(bool hasOverloadBox);
    ~LevelMeter() override;

    void setLevel(uint32_t raw);
    void setOverload(bool overloaded);

    void paint(juce::Graphics& g) override;
    void resized() override;

    const LevelMeterLaw& law() const { return meter; }
    int overloadCount() const { return overloads.count(); }
    int margin() const { return topMargin; }

    static constexpr int boxHeight = 16;

private:
    void drawSegment(juce::Graphics& g, int segment, bool lit);
    void setColourCached(juce::Graphics& g, juce::uint32 argb);
    void paintOverloadBox(juce::Graphics& g);

    LevelMeterLaw meter;
    OverloadCounter overloads;
    const bool hasBox;
    // 18 with the overload box and 2 without; fixed for life, and taken off the length before
    // segments are counted.
    const int topMargin;
    bool vertical = true;
    // Last colour drawSegment set, valid within one paint only.
    juce::uint32 colourCache = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LevelMeter)
};

} // namespace orva
