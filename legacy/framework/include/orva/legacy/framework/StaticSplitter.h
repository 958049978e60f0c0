#pragma once

// A splitter of one row and two columns with a bar the user drags; both panes are owned.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class StaticSplitter : public juce::Component
{
public:
    static constexpr int barWidth = 6;

    StaticSplitter(std::unique_ptr<juce::Component> left, int leftWidth,
                   std::unique_ptr<juce::Component> right);

    juce::Component* getPane(int row, int column) const;
    int leftWidth() const { return left; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    juce::MouseCursor getMouseCursor() override { return juce::MouseCursor::LeftRightResizeCursor; }

private:
    std::unique_ptr<juce::Component> panes[2];
    int left;
    int dragStart = 0;
};

} // namespace orva::legacy
