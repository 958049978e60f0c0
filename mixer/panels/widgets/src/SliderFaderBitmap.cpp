#include "orva/panels/widgets/SliderFaderBitmap.h"

#include "orva/palette/Palette.h"
#include "orva/panels/widgets/OrvaColourIds.h"

namespace orva
{
SliderFaderBitmap::SliderFaderBitmap() : juce::Slider(LinearVertical, NoTextBox)
{
    setColour(colour_ids::tickColourId, juce::Colour(palette::tick));
    setColour(colour_ids::tickHighlightColourId, juce::Colour(palette::tickLit));
    // Grabbing the fader anywhere moves the cap from where it is, as on a console, and Ctrl (which
    // moves every fader of a section) must not turn the drag into a fine adjustment.
    setSliderSnapsToMousePosition(false);
    setVelocityModeParameters(1.0, 1, 0.0, false);
}

SliderFaderBitmap::~SliderFaderBitmap() = default;

void SliderFaderBitmap::setImage(const juce::Image& newThumb, int newThumbX)
{
    thumb = newThumb;
    thumbX = newThumbX;
    trackLength = getHeight() - thumbHeight();
    // The cap follows the pointer pixel for pixel.
    setMouseDragSensitivity(juce::jmax(1, trackLength));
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
    g.setColour(juce::Colour(palette::groove));
    g.fillRect(half - 1, top, 2, grooveHeight);
    g.setColour(juce::Colour(palette::grooveEdge));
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
