/*
 * Paints a segmented level meter, its column of scale labels and an overload box. The three read
 * the shared current meter scale each time they paint, so after a scale change they need a repaint
 * to show it. A new level goes through the meter law, which reports the segments that changed, and
 * just that strip is invalidated. Paint then asks the same law which segments are lit.
 */
#include "orva/legacy/controls/VUMeter.h"

#include "orva/legacy/controls/ControlFonts.h"
#include "orva/legacy/controls/HiddenArea.h"
#include "orva/legacy/controls/OwnClip.h"
#include "orva/legacy/controls/SunkenEdge.h"
#include "orva/legacy/palette/Palette.h"

#include <algorithm>

namespace orva::legacy
{
namespace
{

juce::Colour segmentPen(SegmentColour colour, bool lit)
{
    switch (colour)
    {
    case SegmentColour::Red:
        return juce::Colour(lit ? palette::segmentRedOn : palette::segmentRedOff);
    case SegmentColour::Yellow:
        return juce::Colour(lit ? palette::segmentYellowOn : palette::segmentYellowOff);
    case SegmentColour::Green:
        break;
    }
    return juce::Colour(lit ? palette::segmentGreenOn : palette::segmentGreenOff);
}

int segmentY(int segment)
{
    // Each segment is one row followed by one row of gap, below a 2 px margin: segment 18 lies on
    // row 38.
    return 2 * segment + 2;
}

} // namespace

VUMeter::VUMeter()
{
    paintWithOwnClip(*this);
    // An opaque component must cover its whole area itself; paint does so by filling the clip with
    // the ground colour first.
    setOpaque(true);
}

void VUMeter::setLevel(uint32_t level)
{
    // The change is a half-open range: first 18 and end 70 give a strip from y = 38 that is 104 px
    // high.
    const MeterBarLaw::Change change = law.setLevel(currentMeterScale(), level);
    if (change.empty())
        return;
    // A meter under another window still takes every level, but repainting it would only make the
    // window in front paint that spot again.
    const juce::Rectangle<int> changed(2, segmentY(change.first), std::max(0, getWidth() - 4),
                                       2 * (change.end - change.first));
    if (!isAreaHidden(*this, changed))
        repaint(changed);
}

void VUMeter::paint(juce::Graphics& g)
{
    clipToOwnBounds(g, *this);
    const MeterScale& scale = currentMeterScale();
    const auto clip = g.getClipBounds();
    g.setColour(juce::Colour(palette::meterGround));
    g.fillRect(clip);
    // This inverts segmentY to visit just the segments in the clip. The + 1 below keeps a segment
    // whose row is the last in the clip: a bottom of 39 gives 18 + 1, so segment 18 is drawn.
    const int first = std::clamp((clip.getY() - 2) / 2, 0, meterSegments);
    const int end = std::clamp((clip.getBottom() - 2) / 2 + 1, 0, meterSegments);
    const int width = std::max(0, getWidth() - 4);
    for (int segment = first; segment < end; ++segment)
    {
        g.setColour(segmentPen(segmentColour(scale, segment), law.isLit(segment)));
        g.fillRect(2, segmentY(segment), width, 1);
    }
}

VUValue::VUValue()
{
    paintWithOwnClip(*this);
    setOpaque(false);
    setInterceptsMouseClicks(false, false);
}

void VUValue::paint(juce::Graphics& g)
{
    clipToOwnBounds(g, *this);
    const MeterScale& scale = currentMeterScale();
    // Without this return, a scale with no label rows would divide by zero below.
    if (scale.labelRows == 0)
        return;
    // With a height of 142 and 7 label rows, a row is 20 px high, or 21 on a decibel scale.
    const int rowHeight = (getHeight() - 2) / scale.labelRows + (scale.decibelScale ? 1 : 0);
    g.setColour(juce::Colour(palette::scaleLabel));
    g.setFont(scaleLabelFont());
    int y = 1;
    for (int label : scale.labels)
    {
        g.drawText(juce::String(label), 0, y, getWidth(), rowHeight, juce::Justification::centred, false);
        y += rowHeight;
    }
}

VUOverload::VUOverload()
{
    paintWithOwnClip(*this);
    setOpaque(true);
}

void VUOverload::setOverload(uint32_t newCount)
{
    if (newCount == count)
        return;
    count = newCount;
    repaint();
}

void VUOverload::paint(juce::Graphics& g)
{
    clipToOwnBounds(g, *this);
    g.fillAll(juce::Colour(palette::meterGround));
    drawSunkenEdge(g, getLocalBounds());
    g.setColour(juce::Colour(count != 0 ? palette::overloadOn : palette::overloadOff));
    g.fillRect(getLocalBounds().reduced(2));
    // On a decibel scale the box is a plain lamp; otherwise the count is written over it,
    // including 0.
    if (currentMeterScale().decibelScale)
        return;
    g.setColour(juce::Colour(palette::text));
    g.setFont(tahomaFont(std::min(13.0f, static_cast<float>(getHeight()))));
    g.drawText(juce::String(count), getLocalBounds(), juce::Justification::centred, false);
}

void VUOverload::mouseUp(const juce::MouseEvent& event)
{
    // In a mouse-up event JUCE still reports the button that was just released, so this reacts to
    // left clicks alone.
    if (event.mods.isLeftButtonDown() && onCommand)
        onCommand();
}

} // namespace orva::legacy
