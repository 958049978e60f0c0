#pragma once

// Rotary pan knob drawn from two images: a fixed scale and a knob turned with the value.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

class PannerSliderBitmap : public juce::Slider
{
public:
    PannerSliderBitmap();
    ~PannerSliderBitmap() override;

    void setImages(const juce::Image& knob, const juce::Image& scale);
    const juce::Image& scaleImage() const { return scale; }

    void paint(juce::Graphics& g) override;

private:
    juce::Image knob;
    juce::Image scale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PannerSliderBitmap)
};

} // namespace orva
