#include "orva/panels/widgets/PannerSliderBitmap.h"

#include "orva/panels/widgets/FaderScale.h"

namespace orva
{

PannerSliderBitmap::PannerSliderBitmap() : juce::Slider(RotaryVerticalDrag, NoTextBox) {}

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
