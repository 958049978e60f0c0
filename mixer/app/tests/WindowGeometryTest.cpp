#include "orva/app/WindowGeometry.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

const juce::Rectangle<int> display(0, 0, 1920, 1050);

TEST(WindowGeometry, OpensCentredAtDefaultSizeWithoutSavedBounds)
{
    EXPECT_EQ(initialWindowBounds(std::nullopt, display), juce::Rectangle<int>(449, 64, 1023, 923));
    // A saved size with x or y below 1 keeps the size but is centred.
    EXPECT_EQ(initialWindowBounds(scene::WindowBounds{0, 50, 800, 600}, display),
              juce::Rectangle<int>(560, 225, 800, 600));
}

TEST(WindowGeometry, SavedBoundsAreLimitedToTheDisplay)
{
    EXPECT_EQ(initialWindowBounds(scene::WindowBounds{10, 20, 800, 600}, display),
              juce::Rectangle<int>(10, 20, 800, 600));
    EXPECT_EQ(initialWindowBounds(scene::WindowBounds{10, 20, 4000, 3000}, display),
              juce::Rectangle<int>(10, 20, 1920, 1022));
    EXPECT_EQ(initialWindowBounds(scene::WindowBounds{10, 20, 0, -3}, display),
              juce::Rectangle<int>(10, 20, 1023, 923));
}

TEST(WindowGeometry, AFittedWindowIsCentredOnAFirstStartAndAlwaysOnTheDisplay)
{
    EXPECT_FALSE(placedBySavedBounds(std::nullopt));
    EXPECT_FALSE(placedBySavedBounds(scene::WindowBounds{0, 50, 800, 600}));
    EXPECT_TRUE(placedBySavedBounds(scene::WindowBounds{1, 1, 800, 600}));

    const struct
    {
        juce::Rectangle<int> window;
        bool centre;
        juce::Rectangle<int> placed;
    } cases[] = {
        // Opened centred at the default size, then grown to a 32-channel view.
        {{449, 64, 1600, 923}, true, {160, 64, 1600, 923}},
        {{449, 64, 1600, 923}, false, {320, 64, 1600, 923}}, // kept on screen only
        {{10, 20, 800, 600}, false, {10, 20, 800, 600}},
        {{10, 20, 800, 600}, true, {560, 225, 800, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeFittedWindow(c.window, display, c.centre), c.placed) << c.window.toString();
}

struct FitCase
{
    int w, h;
    int componentW, componentH, maxW, maxH;
};

TEST(WindowGeometry, FitsTheComponentToTheContent)
{
    const FitCase cases[] = {
        {800, 600, 832, 632, 846, 698},
        // Wider than the display: display wide, 46 pixels taller for the scroll bar.
        {2000, 600, 1920, 646, 1920, 712},
        // Taller than the display: limited to the display height minus 28.
        {800, 2000, 832, 1022, 846, 1050},
        {2000, 1000, 1920, 1022, 1920, 1050},
        // Tiny content: the limits never fall below the minimum size.
        {0, 0, 32, 32, 145, 331},
    };
    for (const FitCase& c : cases)
    {
        const WindowFit fit = fitWindowToContent(c.w, c.h, 1920, 1050);
        EXPECT_EQ(fit.componentWidth, c.componentW) << c.w << "x" << c.h;
        EXPECT_EQ(fit.componentHeight, c.componentH) << c.w << "x" << c.h;
        EXPECT_EQ(fit.maxWidth, c.maxW) << c.w << "x" << c.h;
        EXPECT_EQ(fit.maxHeight, c.maxH) << c.w << "x" << c.h;
        EXPECT_EQ(fit.minWidth, 145);
        EXPECT_EQ(fit.minHeight, 331);
    }
}

} // namespace
} // namespace orva::app
