#pragma once

// The horizontal pan control: a dark strip with a centre mark and a cyan position line; its buddy
// value box shows "<L>", "L5", "<C>", "R5", "<R>". Moves are reported with scroll codes.

#include "orva/legacy/controls/FaderValue.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class Panner : public juce::Component
{
public:
    Panner();

    void setPosition(int position);
    int getPosition() const { return position; }
    void setBuddy(FaderValue* value);

    std::function<void(int code, int position)> onScroll;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType) override { repaint(); }
    void focusLost(FocusChangeType) override { repaint(); }

private:
    void send(int code, int value);
    void showOnBuddy();

    int position = 0;
    bool dragging = false;
    juce::Component::SafePointer<FaderValue> buddy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Panner)
};

} // namespace orva::legacy
