#include "orva/panels/widgets/SliderFaderBitmap.h"

#include "orva/panels/widgets/OrvaColourIds.h"

namespace orva
{
namespace
{

// Maps the mouse over the thumb's own travel, so that a drag moves the thumb with the pointer.
class FaderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override
    {
        juce::Slider::SliderLayout layout;
        layout.sliderBounds = slider.getLocalBounds();
        if (auto* fader = dynamic_cast<SliderFaderBitmap*>(&slider))
            layout.sliderBounds.reduce(0, fader->thumbHeight() / 2);
        return layout;
    }
};

FaderLookAndFeel& faderLookAndFeel()
{
    static FaderLookAndFeel instance;
    return instance;
}

} // namespace

SliderFaderBitmap::SliderFaderBitmap() : juce::Slider(LinearVertical, NoTextBox)
{
    setColour(colour_ids::tickColourId, juce::Colour(0xff676767));
    setColour(colour_ids::tickHighlightColourId, juce::Colour(0xff1d1d1d));
    setLookAndFeel(&faderLookAndFeel());
    // Grabbing the cap anywhere moves it from where it is, as on a console.
    setSliderSnapsToMousePosition(false);
}

SliderFaderBitmap::~SliderFaderBitmap()
{
    setLookAndFeel(nullptr);
}

void SliderFaderBitmap::setImage(const juce::Image& newThumb, int newThumbX)
{
    thumb = newThumb;
    thumbX = newThumbX;
    trackLength = getHeight() - thumbHeight();
    resized();
    repaint();
}

void SliderFaderBitmap::setHighlighted(bool on)
{
    if (on == highlighted)
        return;
    highlighted = on;
    repaint();
}

FaderTrack SliderFaderBitmap::track() const
{
    return {getMinimum(), getMaximum(), 0.0, double(trackLength)};
}

void SliderFaderBitmap::paint(juce::Graphics& g)
{
    const int half = getWidth() / 2;
    const int thumbH = thumbHeight();
    const int top = thumbH / 2 - 2;
    const int grooveHeight = getHeight() - thumbH + 1;
    const FaderTrack t = track();

    g.fillAll(juce::Colours::transparentBlack);
    g.setColour(juce::Colour(0xff272727));
    g.fillRect(half - 1, top, 2, grooveHeight);
    g.setColour(juce::Colour(0xff1d1d1d));
    g.drawRect(half - 2, top - 1, 4, grooveHeight + 2, 1);

    g.setColour(findColour(highlighted ? colour_ids::tickHighlightColourId : colour_ids::tickColourId));
    for (const FaderTick& tick : faderTicks(t, top))
    {
        const int x = tick.isLong ? 0 : half - 5;
        g.fillRect(x, tick.y, half - 2 - x, 1);
    }

    if (thumb.isValid())
        g.drawImageAt(thumb, thumbX, static_cast<int>(t.positionOf(getValue())));
}

} // namespace orva
