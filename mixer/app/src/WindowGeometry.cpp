/*
 * Works out window sizes and positions from saved bounds, content and display area, without
 * touching a window.
 */
#include "orva/app/WindowGeometry.h"

#include <algorithm>

namespace orva::app
{

juce::Rectangle<int> initialWindowBounds(const std::optional<scene::WindowBounds>& saved,
                                         const juce::Rectangle<int>& userArea)
{
    const scene::WindowBounds b = saved.value_or(scene::WindowBounds{});
    int width = b.width < 1 ? defaultWindowWidth : b.width;
    int height = b.height < 1 ? defaultWindowHeight : b.height;
    width = std::min(width, userArea.getWidth());
    // A missing or zero size has become the default by now, and both kinds are capped to the user
    // area.
    height = std::min(height, userArea.getHeight() - 28);
    if (!placedBySavedBounds(saved))
        return juce::Rectangle<int>(width, height).withCentre(userArea.getCentre());
    return {b.x, b.y, width, height};
}

// Both coordinates must be at least 1; otherwise initialWindowBounds centres the window.
bool placedBySavedBounds(const std::optional<scene::WindowBounds>& saved)
{
    return saved && saved->x >= 1 && saved->y >= 1;
}

juce::Rectangle<int> placeFittedWindow(const juce::Rectangle<int>& window,
                                       const juce::Rectangle<int>& userArea, bool centre)
{
    const juce::Rectangle<int> placed = centre ? window.withCentre(userArea.getCentre()) : window;
    // Moves the window inside the area, and shrinks it if it is larger than the area.
    return placed.constrainedWithin(userArea);
}

// Content of 1000 x 600 on a 1920 x 1080 display gives a component of 1032 x 632 and a maximum of
// 1046 x 698, unless the minimum window size is larger. On a display 800 wide the component is 800
// x 646.
WindowFit fitWindowToContent(int contentWidth, int contentHeight, int displayWidth, int displayHeight)
{
    int w = contentWidth + 32;
    int h = contentHeight;
    if (displayWidth < w)
    {
        w = displayWidth;
        h += 46; // room for a horizontal scroll bar
    }
    else
    {
        h += 32;
    }
    h = std::min(h, displayHeight - 28);

    WindowFit fit;
    fit.componentWidth = w;
    fit.componentHeight = h;
    fit.maxWidth = std::max(std::min(w + 14, displayWidth), minimumWindowWidth);
    fit.maxHeight = std::max(std::min(h + 66, displayHeight), minimumWindowHeight);
    return fit;
}

} // namespace orva::app
