#include "orva/panels/widgets/PannerSliderBitmap.h"

#include "orva/panels/widgets/FaderScale.h"

namespace orva
{

PannerSliderBitmap::PannerSliderBitmap() : juce::Slider(RotaryVerticalDrag, NoTextBox)
{
    // Shift and Ctrl carry the strips' own meanings; they must not switch the drag mode.
    setVelocityModeParameters(1.0, 1, 0.0, false);
}

PannerSliderBitmap::~PannerSliderBitmap() = default;

void PannerSliderBitmap::setImages(const juce::Image& newKnob, const juce::Image& newScale)
{
    knob = newKnob;
    scale = newScale;
    repaint();
}

void PannerSliderBitmap::paint(juce::Graphics& g)
{
    if (scale.isValid())
        g.drawImageAt(scale, 0, 0);
    if (knob.isValid())
    {
        const float centre = float(getWidth() / 2);
        const double angle = pannerAngle(getValue(), getMaximum());
        g.drawImageTransformed(knob, juce::AffineTransform::rotation(float(angle), centre, centre));
    }
}

} // namespace orva
