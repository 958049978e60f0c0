#pragma once

// Sizes of the main window: where it opens, and how it follows the shown adapter's view.

#include "orva/scene/SettingsFile.h"

#include <juce_graphics/juce_graphics.h>
#include <optional>

namespace orva::app
{

inline constexpr int defaultWindowWidth = 1023;
inline constexpr int defaultWindowHeight = 923;
inline constexpr int minimumWindowWidth = 145;
inline constexpr int minimumWindowHeight = 331;

// The saved bounds, or the default size, within the display's user area; centred when the saved
// position is missing or not inside the screen's positive quarter.
juce::Rectangle<int> initialWindowBounds(const std::optional<scene::WindowBounds>& saved,
                                         const juce::Rectangle<int>& userArea);

// Whether the saved bounds place the window; without them it opens centred.
bool placedBySavedBounds(const std::optional<scene::WindowBounds>& saved);

// A window that has taken its content's size: centred on the display when asked, and within the
// display's user area in any case.
juce::Rectangle<int> placeFittedWindow(const juce::Rectangle<int>& window,
                                       const juce::Rectangle<int>& userArea, bool centre);

struct WindowFit
{
    int componentWidth = 0;
    int componentHeight = 0;
    int minWidth = minimumWindowWidth;
    int minHeight = minimumWindowHeight;
    int maxWidth = 0;
    int maxHeight = 0;
};

// The main component's size for content of w x h on a display whose user area is W x H, and the
// limits of the window around it, which never let it grow past the display.
WindowFit fitWindowToContent(int contentWidth, int contentHeight, int displayWidth, int displayHeight);

} // namespace orva::app
