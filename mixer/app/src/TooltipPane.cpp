/*
 * Shows a tip inside the host when it fits there, and as a desktop window of its own when it does
 * not. The same component moves between the two places, so show can be called again while the tip
 * is visible. hide takes it off the desktop but leaves a child in its host, invisible.
 */
#include "orva/app/TooltipPane.h"

namespace orva::app
{

TooltipPane::TooltipPane() : juce::Component("tooltip")
{
    setAlwaysOnTop(true);
    setOpaque(true);
    setAccessible(false);
    // The pointer stays with what lies under the tip.
    setInterceptsMouseClicks(false, false);
}

void TooltipPane::show(juce::Component& host, const juce::String& tip, juce::Point<int> screenPosition)
{
    if (tip != text)
    {
        text = tip;
        repaint();
    }
    // The tip is kept within the display under the pointer, or within the host when no display is
    // found.
    const juce::Displays::Display* display =
        juce::Desktop::getInstance().getDisplays().getDisplayForPoint(screenPosition);
    const juce::Rectangle<int> hostArea = host.getScreenBounds();
    const juce::Rectangle<int> onScreen = getLookAndFeel().getTooltipBounds(
        tip, screenPosition, display != nullptr ? display->userArea : hostArea);
    if (hostArea.contains(onScreen))
    {
        if (isOnDesktop())
            removeFromDesktop();
        if (getParentComponent() != &host)
            host.addChildComponent(this);
        // A child's bounds are relative to its host, so the screen rectangle is converted; the
        // desktop window below uses it as it is.
        setBounds(host.getLocalArea(nullptr, onScreen));
    }
    else
    {
        if (juce::Component* parent = getParentComponent())
            parent->removeChildComponent(this);
        setBounds(onScreen);
        if (!isOnDesktop())
            addToDesktop(juce::ComponentPeer::windowHasDropShadow | juce::ComponentPeer::windowIsTemporary |
                         juce::ComponentPeer::windowIgnoresKeyPresses |
                         juce::ComponentPeer::windowIgnoresMouseClicks);
    }
    setVisible(true);
    toFront(false);
}

void TooltipPane::hide()
{
    setVisible(false);
    if (isOnDesktop())
        removeFromDesktop();
    // With the text cleared, the next show with a tip sees a change and repaints.
    text.clear();
}

void TooltipPane::paint(juce::Graphics& g)
{
    getLookAndFeel().drawTooltip(g, text, getWidth(), getHeight());
}

} // namespace orva::app
