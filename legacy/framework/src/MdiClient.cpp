#include "orva/legacy/framework/MdiClient.h"

#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{

MdiClient::MdiClient()
{
    setViewedComponent(&area, false);
    // The classic bars: as thick as a caption button row, a grey thumb on the light face.
    setScrollBarThickness(16);
    for (juce::ScrollBar* bar : {&getHorizontalScrollBar(), &getVerticalScrollBar()})
    {
        bar->setColour(juce::ScrollBar::backgroundColourId, juce::Colour(palette::scrollTrack));
        bar->setColour(juce::ScrollBar::trackColourId, juce::Colour(palette::scrollTrack));
        bar->setColour(juce::ScrollBar::thumbColourId, juce::Colour(palette::scrollThumb));
    }
    area.onFramesMoved = [this] { fitToFrames(); };
}

MdiClient::~MdiClient()
{
    area.onFramesMoved = nullptr;
    setViewedComponent(nullptr, false);
}

void MdiClient::resized()
{
    juce::Viewport::resized();
    area.arrangeMinimised(); // their rows follow the visible width and bottom
    fitToFrames();
}

juce::Rectangle<int> MdiClient::areaFor(juce::Rectangle<int> extent, juce::Rectangle<int> view, int thickness)
{
    int width = view.getWidth(), height = view.getHeight();
    bool across = false, down = false;
    // A bar one way narrows the view the other way, which may call for the second bar.
    for (int pass = 0; pass < 2; ++pass)
    {
        across = across || extent.getRight() > width;
        if (across)
            height = view.getHeight() - thickness;
        down = down || extent.getBottom() > height;
        if (down)
            width = view.getWidth() - thickness;
    }
    return {0, 0, std::max(extent.getRight(), width), std::max(extent.getBottom(), height)};
}

void MdiClient::fitToFrames()
{
    area.setBounds(areaFor(area.framesExtent(), getLocalBounds(), getScrollBarThickness()));
}

} // namespace orva::legacy
