#include "orva/panels/widgets/LevelMeter.h"

#include "orva/palette/Palette.h"
#include "orva/panels/widgets/PanelFonts.h"

namespace orva
{
namespace
{

void line(juce::Graphics& g, juce::uint32 argb, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    g.setColour(juce::Colour(argb));
    g.fillRect(x, y, w, h);
}

} // namespace

// Not marked opaque although it paints every pixel: JUCE cuts every opaque component out of the
// clip of everything painted before it, and with 96 meters in a view that bookkeeping cost more
// than painting the few background pixels under a meter's changed band.
LevelMeter::LevelMeter(bool hasOverloadBox) : hasBox(hasOverloadBox), topMargin(hasOverloadBox ? 18 : 2) {}

LevelMeter::~LevelMeter() = default;

void LevelMeter::resized()
{
    vertical = getWidth() <= getHeight();
    const int length = (vertical ? getHeight() : getWidth()) - topMargin;
    meter.setSegmentCount(LevelMeterLaw::segmentsForLength(length));
}

void LevelMeter::setLevel(uint32_t raw)
{
    if (meter.segmentCount() == 0)
        resized();
    const LevelMeterLaw::Band band = meter.setLevel(raw);
    if (band.empty())
        return;

    if (vertical)
    {
        const int y1 = juce::jmax(0, topMargin + 2 * band.firstSegment);
        const int y2 = juce::jmin(getHeight(), topMargin + 2 * band.endSegment);
        if (y2 > y1)
            repaint(1, y1, getWidth() - 2, y2 - y1);
    }
    else
    {
        const int n = meter.segmentCount();
        const int x1 = juce::jmax(0, 2 * (n - band.endSegment) + 2);
        const int x2 = juce::jmin(getWidth(), 2 * (n - band.firstSegment) + 3);
        if (x2 > x1)
            repaint(x1, 1, x2 - x1, getHeight() - 2);
    }
}

void LevelMeter::setOverload(bool overloaded)
{
    const OverloadCounter::Change change = overloads.update(overloaded, juce::Time::getMillisecondCounter());
    if (change.boxChanged)
        repaint(2, 2, getWidth() - 4, boxHeight - 5);
    if (change.meterCleared)
        repaint();
}

void LevelMeter::setColourCached(juce::Graphics& g, juce::uint32 argb)
{
    if (argb == colourCache)
        return;
    colourCache = argb;
    g.setColour(juce::Colour(argb));
}

void LevelMeter::drawSegment(juce::Graphics& g, int i, bool lit)
{
    const bool loud = i <= meter.topFifth();
    setColourCached(g, loud ? (lit ? palette::warningLit : palette::warningDim)
                            : (lit ? palette::lit : palette::litShade));
    if (vertical)
    {
        if (getWidth() - 2 > 2)
            g.fillRect(2, topMargin + 2 * i, getWidth() - 4, 1);
    }
    else
    {
        g.fillRect(2 * (meter.segmentCount() - i) + 2, 1, 1, getHeight() - 3);
    }
}

void LevelMeter::paintOverloadBox(juce::Graphics& g)
{
    const int w = getWidth();
    line(g, palette::recessTop, 1, 1, w - 2, 1);
    line(g, palette::recessSide, 1, 2, 1, boxHeight - 4);
    line(g, palette::recessSide, w - 2, 2, 1, boxHeight - 4);
    line(g, palette::recessSide, 1, boxHeight - 3, w - 2, 1);
    line(g, palette::recessLip, 0, boxHeight, w, 1);

    const bool lit = overloads.count() > 0;
    g.setGradientFill(
        juce::ColourGradient(juce::Colour(lit ? palette::overload : palette::displayTop), 1.0f, 2.0f,
                             juce::Colour(lit ? palette::overloadShade : palette::displayBottom), 1.0f,
                             float(boxHeight - 4), false));
    g.fillRect(2, 2, w - 4, boxHeight - 5);
    if (lit)
    {
        g.setColour(juce::Colour(palette::ink));
        g.setFont(juce::Font(availableTypeface("Verdana"), 10.0f, juce::Font::plain));
        g.drawText(juce::String(overloads.count()), 2, 2, w - 4, boxHeight - 5, juce::Justification::centred,
                   false);
    }
}

void LevelMeter::paint(juce::Graphics& g)
{
    // JUCE also calls paint with nothing to draw (inside the bounding box of a neighbour's change);
    // such calls must not move the peak marker on.
    if (g.isClipEmpty())
        return;
    if (meter.segmentCount() == 0)
        resized();
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(palette::ink));

    // Most paints are a band of segments; the frame's ends and the box lie outside it.
    const juce::Rectangle<int> clip = g.getClipBounds();
    if (vertical)
    {
        if (clip.getY() < topMargin)
            line(g, palette::recessTop, 1, topMargin - 1, w - 2, 1);
        line(g, palette::recessSide, 1, topMargin, 1, h - 2 - topMargin);
        line(g, palette::recessSide, w - 2, topMargin, 1, h - 2 - topMargin);
        if (clip.getBottom() > h - 3)
        {
            line(g, palette::recessSide, 1, h - 3, w - 2, 1);
            line(g, palette::recessLip, 0, h - 1, w, 1);
        }
        if (hasBox && clip.getY() <= boxHeight)
            paintOverloadBox(g);
    }

    // The graphics context starts with its own colour, so the cache starts empty on every paint.
    colourCache = 0;
    for (int i = 0; i < meter.segmentCount(); ++i)
    {
        if (vertical && (topMargin + 2 * i >= clip.getBottom() || topMargin + 2 * i < clip.getY()))
            continue;
        drawSegment(g, i, meter.isLit(i));
    }

    const LevelMeterLaw::PeakMarker marker = meter.paintPeak();
    if (marker.unlitSegment >= 0)
        drawSegment(g, marker.unlitSegment, false);
    if (marker.litSegment >= 0)
        drawSegment(g, marker.litSegment, true);
}

} // namespace orva
