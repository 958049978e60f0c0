/*
 * Helpers for the mixer's strip sections: a slider update that calls no listeners, the ridged
 * frame around a row of strips, a colour switch for an indicator and a timed message bubble. The
 * free functions keep no state. The bubble object keeps its last text and one bubble component,
 * which it attaches to the desktop or to a window when needed and then reuses.
 */
#include "orva/panels/widgets/StripWidgets.h"

#include "orva/palette/Palette.h"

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
    // Strips are 48 pixels wide: eight of them give w = 385, so the rows below cover columns 1 to
    // 385.
    const int w = 48 * strips + 1;
    line(palette::ink, 1, 0, w, 1);
    line(palette::ink, 1, h - 2, w, 1);
    line(palette::ridge, 1, 1, w, 1);
    line(palette::ridge, 1, h - 1, w, 1);
    line(palette::ridgeEdge, 0, 0, 1, h);

    // One divider per two strips: for eight strips x0 runs from 0 to 384 in steps of 96. Drawn
    // after the rows, the ink column starts at y 1, so it cuts through the ridge row there and
    // joins the two ink rows.
    for (int k = 0; k <= strips / 2; ++k)
    {
        const int x0 = 96 * k;
        line(palette::ridgeEdge, x0, 2, 1, h - 4);
        line(palette::ink, x0 + 1, 1, 1, h - 3);
        line(palette::ridge, x0 + 2, 2, 1, h - 4);
    }
    // Full height, to close the right-hand corners: column 386 for eight strips, one past the end
    // of the rows.
    line(palette::ridge, 96 * (strips / 2) + 2, 0, 1, h);
}

void showStreamFormatColours(Indicator& indicator, bool lit)
{
    indicator.setSkin(lit ? palette::litDisplay : palette::greyDisplay);
}

DropoutBubble::DropoutBubble()
{
    bubble.setColour(juce::BubbleComponent::backgroundColourId, juce::Colour(palette::faultLit));
    bubble.setAllowedPlacement(juce::BubbleComponent::below);
    bubble.setVisible(false);
}

DropoutBubble::~DropoutBubble() = default;

void DropoutBubble::show(juce::Component& target, const juce::String& newText)
{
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
        // Added hidden; showAt makes it visible once it has been placed.
        top->addChildComponent(bubble);
    }

    juce::AttributedString message;
    message.append(newText, juce::Font(14.0f, juce::Font::bold), juce::Colour(palette::brightText));
    message.setJustification(juce::Justification::centred);
    message.setWordWrap(juce::AttributedString::byWord);
    // The last argument must stay false: the same bubble serves later calls, so it may not delete
    // itself.
    bubble.showAt(&target, message, shownMs, false, false);
}

} // namespace orva
