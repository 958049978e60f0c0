/*
 * Paints a message pane and a Num Lock pane in sunken frames. The message is pushed in by callers,
 * while the lock state is polled by a timer; both repaint only when the displayed value changes.
 */
#include "orva/legacy/framework/StatusBar.h"

#include "orva/legacy/palette/Palette.h"
#include "orva/platform/DesktopSignals.h"

namespace orva::legacy
{
namespace
{

void drawSunkenPane(juce::Graphics& g, juce::Rectangle<int> pane)
{
    g.setColour(juce::Colour(palette::buttonShadow));
    g.fillRect(pane.getX(), pane.getY(), pane.getWidth(), 1);
    g.fillRect(pane.getX(), pane.getY(), 1, pane.getHeight());
    g.setColour(juce::Colour(palette::buttonHighlight));
    g.fillRect(pane.getX(), pane.getBottom() - 1, pane.getWidth(), 1);
    g.fillRect(pane.getRight() - 1, pane.getY(), 1, pane.getHeight());
}

} // namespace

StatusBar::StatusBar()
{
    setOpaque(true);
    // Read once here so that the first paint is right before the timer has fired.
    numLock = platform::isNumLockOn();
    startTimer(250);
}

StatusBar::~StatusBar() = default;

void StatusBar::setMessage(const juce::String& text)
{
    // The idle text is put in before the comparison, so clearing an idle bar again causes no
    // repaint.
    const juce::String shown = text.isEmpty() ? juce::String(idleText) : text;
    if (shown == message)
        return;
    message = shown;
    repaint();
}

void StatusBar::timerCallback()
{
    const bool on = platform::isNumLockOn();
    if (on == numLock)
        return;
    numLock = on;
    repaint();
}

void StatusBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(palette::buttonFace));
    const auto area = getLocalBounds().reduced(2);
    // For a bar 300 wide, the indicator spans 258 to 298 and the text pane 2 to 255, leaving a gap
    // of 3.
    const auto indicator = area.withLeft(area.getRight() - 40);
    const auto text = area.withRight(indicator.getX() - 3);
    drawSunkenPane(g, text);
    drawSunkenPane(g, indicator);
    g.setColour(juce::Colour(palette::text));
    g.setFont(juce::Font(12.0f));
    g.drawText(message, text.reduced(4, 0), juce::Justification::centredLeft, true);
    if (numLock)
        g.drawText("NUM", indicator, juce::Justification::centred, false);
}

} // namespace orva::legacy
