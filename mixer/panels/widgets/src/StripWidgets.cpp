/*
 * Helpers for strip views: they set a slider without notifying its listeners, draw a section's
 * frame, colour a stream format lamp and point a timed bubble at a component. The free functions
 * keep no state of their own. DropoutBubble keeps one bubble and the last text, and gives the
 * bubble a place on the desktop or in the target's top-level component before showing it.
 */
#include "orva/panels/widgets/StripWidgets.h"

#include "orva/panels/widgets/OrvaColourIds.h"

namespace orva
{

void setValueQuietly(juce::Slider& slider, double value)
{
    if (slider.getValue() == value)
        return;
    slider.setValue(value, juce::dontSendNotification);
    slider.repaint();
}

void paintSectionFrame(juce::Graphics& g, int strips, int h)
{
    // A section is mostly repainted in a few meter bands, which none of these lines cross; testing
    // the clip first spares each line the renderer's setting up.
    const auto line = [&g](juce::uint32 argb, int x, int y, int w, int lineHeight)
    {
        if (!g.clipRegionIntersects({x, y, w, lineHeight}))
            return;
        g.setColour(juce::Colour(argb));
        g.fillRect(x, y, w, lineHeight);
    };
    const int w = 48 * strips + 1;
    line(0xff000000, 1, 0, w, 1);
    line(0xff000000, 1, h - 2, w, 1);
    line(0xff5a5a5a, 1, 1, w, 1);
    line(0xff5a5a5a, 1, h - 1, w, 1);
    line(0xff4f4f4f, 0, 0, 1, h);

    // A divider stands every 96 pixels, two strips apart. The dividers follow the horizontal lines
    // because the black one starts at y = 1, over the light row, to join the black row at the top.
    for (int k = 0; k <= strips / 2; ++k)
    {
        const int x0 = 96 * k;
        line(0xff4f4f4f, x0, 2, 1, h - 4);
        line(0xff000000, x0 + 1, 1, 1, h - 3);
        line(0xff5a5a5a, x0 + 2, 2, 1, h - 4);
    }
    // Closes the right end at full height: with 8 strips this is x = 386, one pixel past the
    // horizontal lines.
    line(0xff5a5a5a, 96 * (strips / 2) + 2, 0, 1, h);
}

void showStreamFormatColours(Indicator& indicator, bool lit)
{
    indicator.setColour(juce::TextButton::buttonColourId,
                        lit ? juce::Colours::lime : juce::Colour(0xff2f2f2f));
    indicator.setColour(colour_ids::buttonDarkColourId,
                        lit ? juce::Colours::green : juce::Colour(0xff202020));
    indicator.setColour(juce::TextButton::textColourOffId,
                        lit ? juce::Colours::black : juce::Colour(0xffaeaeae));
}

DropoutBubble::DropoutBubble()
{
    bubble.setColour(juce::BubbleComponent::backgroundColourId, juce::Colours::red);
    bubble.setAllowedPlacement(juce::BubbleComponent::below);
    bubble.setVisible(false);
}

DropoutBubble::~DropoutBubble() = default;

void DropoutBubble::show(juce::Component& target, const juce::String& newText)
{
    // Kept even when the bubble cannot be shown.
    text = newText;
    // A view that is not on screen (being built, or hidden) has nowhere to point the bubble.
    if (!target.isShowing())
        return;

    if (juce::Desktop::canUseSemiTransparentWindows())
    {
        if (!bubble.isOnDesktop())
        {
            bubble.setAlwaysOnTop(true);
            bubble.addToDesktop(juce::ComponentPeer::windowIsTemporary |
                                juce::ComponentPeer::windowIgnoresKeyPresses);
        }
    }
    else if (auto* top = target.getTopLevelComponent(); top != nullptr && bubble.getParentComponent() != top)
    {
        top->addChildComponent(bubble);
    }

    juce::AttributedString message;
    message.append(newText, juce::Font(14.0f, juce::Font::bold), juce::Colours::white);
    message.setJustification(juce::Justification::centred);
    message.setWordWrap(juce::AttributedString::byWord);
    // The two flags keep the bubble up when the mouse is clicked and stop it from deleting itself,
    // which a member object must not do.
    bubble.showAt(&target, message, shownMs, false, false);
}

} // namespace orva
