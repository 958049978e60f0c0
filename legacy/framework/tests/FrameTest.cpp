/*
 * Checks the geometry and notifications of document frames, of the area that holds them and of the
 * scrolling client around that area, plus the two-pane splitter. Frames are built, given bounds
 * and then moved into the area, which owns them from then on; the tests go on through the
 * reference that addFrame returns. No window is shown: sizes are set directly and the resulting
 * bounds, visibility and scroll bars are read back straight after each call, so layout has to
 * happen within the call.
 */
#include "orva/legacy/framework/ChildFrame.h"
#include "orva/legacy/framework/MdiClient.h"
#include "orva/legacy/framework/StaticSplitter.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

// The initialiser starts JUCE's message manager, which components need. As a fixture member it
// outlives the components that a test body creates.
class FrameTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_F(FrameTest, TheCloseBoxMinimisesAndAgainRestoresTheFrame)
{
    MdiArea area;
    area.setSize(1000, 700);
    auto frame = std::make_unique<ChildFrame>("Card - Adapter", std::make_unique<juce::Component>());
    frame->setBounds(50, 60, 300, 200);
    // The frame gets its bounds before it is handed over; those are the bounds that minimising
    // must remember and the second toggle must bring back.
    ChildFrame& shown = area.addFrame(std::move(frame));
    int changes = 0;
    shown.onMinimiseChanged = [&](ChildFrame&) { ++changes; };

    shown.toggleMinimised();
    EXPECT_TRUE(shown.isMinimisedFrame());
    // Minimised, the frame keeps no height for content, just the caption and the border above and
    // below it.
    EXPECT_EQ(shown.getHeight(), ChildFrame::captionHeight + 2 * ChildFrame::borderWidth);
    EXPECT_EQ(shown.getBottom(), 700); // lined up along the bottom of the area
    EXPECT_FALSE(shown.getContent()->isVisible());
    EXPECT_EQ(shown.restoredBounds(), juce::Rectangle<int>(50, 60, 300, 200));

    shown.toggleMinimised();
    EXPECT_FALSE(shown.isMinimisedFrame());
    EXPECT_EQ(shown.getBounds(), juce::Rectangle<int>(50, 60, 300, 200));
    EXPECT_TRUE(shown.getContent()->isVisible());
    // The callback reports both directions, once for minimising and once for restoring.
    EXPECT_EQ(changes, 2);
}

TEST_F(FrameTest, ActivatingAFrameDeactivatesTheOtherAndTellsTheArea)
{
    MdiArea area;
    area.setSize(800, 600);
    ChildFrame& a = area.addFrame(std::make_unique<ChildFrame>("A", std::make_unique<juce::Component>()));
    ChildFrame& b = area.addFrame(std::make_unique<ChildFrame>("B", std::make_unique<juce::Component>()));
    std::vector<juce::String> told;
    // Set after both frames were added, so the list holds just what the two explicit activations
    // report, in call order.
    area.onActivate = [&](ChildFrame& frame) { told.push_back(frame.getTitle()); };
    area.activate(a);
    area.activate(b);
    EXPECT_FALSE(a.isActive());
    EXPECT_TRUE(b.isActive());
    EXPECT_EQ(area.activeFrame(), &b);
    EXPECT_EQ(told, (std::vector<juce::String>{"A", "B"}));
}

TEST_F(FrameTest, TheContentFillsTheFrameInsideCaptionAndBorder)
{
    const auto frame = ChildFrame::frameForContent({100, 100, 200, 150});
    // The frame adds 4 px left, right and below and 22 px above: x 100 - 4 = 96, y 100 - 22 = 78,
    // width 200 + 8 = 208, height 150 + 26 = 176.
    EXPECT_EQ(frame, juce::Rectangle<int>(96, 78, 208, 176));
    ChildFrame child("X", std::make_unique<juce::Component>());
    child.setBounds(frame);
    // Content bounds are relative to the frame, so the same margins appear as the origin (4, 22)
    // and the original content size returns.
    EXPECT_EQ(child.getContent()->getBounds(), juce::Rectangle<int>(4, 22, 200, 150));
}

TEST_F(FrameTest, TheAreaScrollsToFramesBeyondTheWindowAndShrinksBack)
{
    MdiClient client;
    client.setSize(600, 400);
    MdiArea& area = client.documentArea();
    EXPECT_EQ(area.getBounds(), juce::Rectangle<int>(0, 0, 600, 400));

    auto frame = std::make_unique<ChildFrame>("Wide", std::make_unique<juce::Component>());
    frame->setBounds(20, 30, 900, 200);
    ChildFrame& wide = area.addFrame(std::move(frame));
    // The right edge is 20 + 900 = 920, past the 600 in view. The bottom edge at 230 fits, so the
    // height is just the view less the horizontal bar.
    EXPECT_EQ(area.getWidth(), 920); // its right edge is within reach
    EXPECT_TRUE(client.getHorizontalScrollBar().isVisible());
    EXPECT_EQ(area.getHeight(), 400 - client.getScrollBarThickness());

    // Now the right edge is 320 and the bottom 30 + 500 = 530, so the roles swap: the height
    // follows the frame and the width gives up room for the vertical bar.
    wide.setBounds(20, 30, 300, 500); // moved down, narrower
    EXPECT_EQ(area.getWidth(), 600 - client.getScrollBarThickness());
    EXPECT_EQ(area.getHeight(), 530);
    EXPECT_TRUE(client.getVerticalScrollBar().isVisible());

    // With edges at 320 and 230 everything fits again, so the area must give back both the extra
    // size and the room the bars took.
    wide.setBounds(20, 30, 300, 200);
    EXPECT_EQ(area.getBounds(), juce::Rectangle<int>(0, 0, 600, 400));
    EXPECT_FALSE(client.getHorizontalScrollBar().isVisible());
    EXPECT_FALSE(client.getVerticalScrollBar().isVisible());
}

TEST_F(FrameTest, MinimisedFramesWrapIntoRowsAlongTheVisibleBottomWithoutAScrollBar)
{
    MdiClient client;
    client.setSize(400, 300);
    MdiArea& area = client.documentArea();
    std::vector<ChildFrame*> frames;
    for (int i = 0; i < 5; ++i)
    {
        auto frame =
            std::make_unique<ChildFrame>("Card " + juce::String(i), std::make_unique<juce::Component>());
        frame->setBounds(10, 10, 200, 150);
        // The raw pointer stays valid after the move because the area now owns the same object.
        frames.push_back(&area.addFrame(std::move(frame)));
        frames.back()->toggleMinimised();
    }
    const int row = ChildFrame::captionHeight + 2 * ChildFrame::borderWidth;
    // Two of 160 fit across 400; the rest go into rows above.
    const std::vector<juce::Point<int>> expected{
        {0, 300 - row}, {160, 300 - row}, {0, 300 - 2 * row}, {160, 300 - 2 * row}, {0, 300 - 3 * row}};
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i]->getPosition(), expected[i]) << i;
    EXPECT_FALSE(client.getHorizontalScrollBar().isVisible());
    EXPECT_FALSE(client.getVerticalScrollBar().isVisible());

    // Restoring frame 0 shifts the remaining four down one slot each: frame 1 takes slot 0, and
    // frame 4 goes from the third row to slot 3, the right place of the second row.
    frames[0]->toggleMinimised(); // the others move up to fill its place
    EXPECT_EQ(frames[1]->getPosition(), juce::Point<int>(0, 300 - row));
    EXPECT_EQ(frames[4]->getPosition(), juce::Point<int>(160, 300 - 2 * row));
}

TEST_F(FrameTest, TheAreaTakesTheScrollBarsItNeedsIntoAccount)
{
    const juce::Rectangle<int> view(0, 0, 600, 400);
    const struct
    {
        juce::Rectangle<int> extent, area;
    } cases[] = {
        {{0, 0, 600, 400}, {0, 0, 600, 400}}, // fits exactly: no bars
        {{0, 0, 601, 300}, {0, 0, 601, 390}}, // wider: a bar across
        {{0, 0, 601, 395}, {0, 0, 601, 395}}, // wider, and then too high for the rest: both bars
        {{0, 0, 300, 401}, {0, 0, 590, 401}}, // higher: a bar down
        {{0, 0, 595, 401}, {0, 0, 595, 401}}, // higher, and then too wide for the rest: both bars
    };
    // The bars are 10 thick here. Each side of the result is the larger of the extent and the view
    // left beside the bars: 601 x 395 needs a bar across, which leaves 390 of height, so 395 needs
    // the other bar too.
    for (const auto& c : cases)
        EXPECT_EQ(MdiClient::areaFor(c.extent, view, 10), c.area) << c.extent.toString();
}

TEST_F(FrameTest, TheSplitterHasOneRowOfTwoPanes)
{
    auto left = std::make_unique<juce::Component>();
    auto right = std::make_unique<juce::Component>();
    // Taken before the move, since the splitter owns the pane afterwards and the local pointer is
    // empty.
    juce::Component* leftPane = left.get();
    StaticSplitter splitter(std::move(left), 75, std::move(right));
    splitter.setSize(300, 250);
    EXPECT_EQ(splitter.getPane(0, 0), leftPane);
    // The right pane starts after the left pane's 75 px and the bar. Asking for a second row gives
    // null rather than a pane.
    EXPECT_EQ(splitter.getPane(0, 1)->getX(), 75 + StaticSplitter::barWidth);
    EXPECT_EQ(splitter.getPane(1, 0), nullptr);
    EXPECT_EQ(leftPane->getWidth(), 75);
}

} // namespace
} // namespace orva::legacy
