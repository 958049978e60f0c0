#pragma once

// The vertical fader: a groove with end and tick marks and a knob. Every move is reported with a
// scroll code and the position it stands for; the knob itself moves only when told a position,
// so it shows what the card reported.

#include "orva/legacy/controls/FaderLaw.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class Fader : public juce::Component
{
public:
    static constexpr int knobWidth = 15;
    static constexpr int knobHeight = 21;

    Fader();

    void setRange(int minimum, int maximum);
    void setPosition(int position);
    int getPosition() const { return law.position(); }
    void setTick(int position);

    std::function<void(int code, int position)> onScroll;

    const FaderLaw& faderLaw() const { return law; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType) override { repaint(); }
    void focusLost(FocusChangeType) override { repaint(); }

private:
    FaderGeometry geometry() const;
    void send(int code, int position);

    FaderLaw law;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Fader)
};

} // namespace orva::legacy
