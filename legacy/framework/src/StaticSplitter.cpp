/*
 * Lays two owned panes side by side with a draggable bar between them. The bar's left edge is the
 * shared state: a drag moves it, the layout clamps it and places both panes from it, and painting
 * draws the bar there.
 */
#include "orva/legacy/framework/StaticSplitter.h"

#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{

StaticSplitter::StaticSplitter(std::unique_ptr<juce::Component> leftPane, int leftWidth,
                               std::unique_ptr<juce::Component> rightPane)
    : left(leftWidth)
{
    panes[0] = std::move(leftPane);
    panes[1] = std::move(rightPane);
    for (auto& pane : panes)
        addAndMakeVisible(*pane);
}

juce::Component* StaticSplitter::getPane(int row, int column) const
{
    return row == 0 && (column == 0 || column == 1) ? panes[column].get() : nullptr;
}

void StaticSplitter::resized()
{
    // The clamped value is stored, so a bar pushed left by a narrow window stays there when the
    // window widens again.
    left = juce::jlimit(0, juce::jmax(0, getWidth() - barWidth), left);
    panes[0]->setBounds(0, 0, left, getHeight());
    panes[1]->setBounds(left + barWidth, 0, juce::jmax(0, getWidth() - left - barWidth), getHeight());
}

void StaticSplitter::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(palette::buttonFace));
    g.fillRect(left, 0, barWidth, getHeight());
    g.setColour(juce::Colour(palette::buttonHighlight));
    g.fillRect(left + 1, 0, 1, getHeight());
    g.setColour(juce::Colour(palette::buttonShadow));
    g.fillRect(left + barWidth - 2, 0, 1, getHeight());
}

void StaticSplitter::mouseDown(const juce::MouseEvent&)
{
    dragStart = left;
}

void StaticSplitter::mouseDrag(const juce::MouseEvent& event)
{
    // Measured from the position at mouse down, so clamping during the drag adds up no error.
    left = dragStart + event.getDistanceFromDragStartX();
    resized();
    repaint();
}

} // namespace orva::legacy
