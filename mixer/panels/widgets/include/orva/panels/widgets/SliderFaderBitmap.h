#pragma once

// Vertical fader drawn as a groove with a dB scale on its left and a thumb image; the scale turns
// to the highlight colour while the fader belongs to the selected output pair.

#include "orva/panels/widgets/FaderScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

class SliderFaderBitmap : public juce::Slider
{
public:
    SliderFaderBitmap();
    ~SliderFaderBitmap() override;

    // Call after the fader has its bounds: the thumb travels over the height less its own.
    void setImage(const juce::Image& thumb, int thumbX);
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted; }

    FaderTrack track() const;
    int thumbHeight() const { return thumb.isValid() ? thumb.getHeight() : 0; }

    void paint(juce::Graphics& g) override;

private:
    juce::Image thumb;
    int thumbX = 0;
    int trackLength = 0;
    bool highlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SliderFaderBitmap)
};

} // namespace orva
