#pragma once

// The 70-segment level meter. Each level redraws only the segments it changes, so that every meter
// of every card can take a level on each tick.

#include "orva/legacy/controls/MeterBarLaw.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class VUMeter : public juce::Component
{
public:
    // 70 segments two pixels apart with a 2-pixel margin at the top and one below.
    static constexpr int naturalHeight = 2 * meterSegments + 3;

    VUMeter();

    // A level on the current scale (shifted as the scale asks).
    void setLevel(uint32_t level);
    const MeterBarLaw& barLaw() const { return law; }

    void paint(juce::Graphics& g) override;

private:
    MeterBarLaw law;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUMeter)
};

// The scale's labels beside a meter, in blue, one per row.
class VUValue : public juce::Component
{
public:
    VUValue();
    void paint(juce::Graphics& g) override;
};

// The overload box under a meter: bright red with its count while the count is non-zero, dark red
// at zero. A click is reported on release.
class VUOverload : public juce::Component
{
public:
    VUOverload();

    void setOverload(uint32_t count);
    uint32_t getOverload() const { return count; }

    std::function<void()> onCommand;

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    uint32_t count = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUOverload)
};

} // namespace orva::legacy
