/*
 * Checks how a child frame arranges its panes and chooses its size. With a null document the mixer
 * view fills the frame; with a document it becomes the right pane of a splitter. Lines have to be
 * added and laid out before fitToView, which works from the view's natural size.
 */
#include "FakeMixerLibraries.h"
#include "orva/legacy/app/CChildFrame.h"
#include "orva/legacy/app/CMixerDoc.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

class ChildFrameTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    mixerapi::testing::FakeMixerLoader loader{mixerapi::testing::fakeDriverLibraryPath(), ""};
    mixerapi::testing::RecordingMessageBox boxes;
    // Never opened: a non-null document is enough to make the frame split.
    CMixerDoc document{std::make_unique<mixerapi::CMixerAPI>(loader, boxes)};
};

TEST_F(ChildFrameTest, TheViewIsTheClientOrTheSplittersRightPane)
{
    CChildFrame plain("Card - Adapter", nullptr);
    EXPECT_EQ(&plain.GetMixerView(), plain.getContent());
    EXPECT_EQ(plain.GetSplitter(), nullptr);
    EXPECT_EQ(plain.GetSourceNamesView(), nullptr);

    CChildFrame outputs("Card - Outputs", &document);
    ASSERT_NE(outputs.GetSplitter(), nullptr);
    EXPECT_EQ(outputs.GetPane(0, 1), &outputs.GetMixerView());
    EXPECT_EQ(outputs.GetPane(0, 0), outputs.GetSourceNamesView());
    // The source pane exists from the start but is closed, at width 0.
    EXPECT_EQ(outputs.GetPane(0, 0)->getWidth(), 0);
}

TEST_F(ChildFrameTest, TheFrameFitsItsViewAndIsNeverWiderThanIt)
{
    CChildFrame frame("Card - Outputs", nullptr);
    MIXERLINEA line{};
    std::strcpy(line.szName, "Out 1");
    frame.GetMixerView().AddLine(line, nullptr);
    frame.GetMixerView().UpdateLines(false);
    frame.fitToView();
    const auto natural = frame.naturalFrameSize();
    EXPECT_EQ(frame.getWidth(), natural.getWidth());
    EXPECT_EQ(frame.getHeight(), natural.getHeight());
    EXPECT_EQ(frame.getContent()->getWidth(), frame.GetMixerView().naturalSize().getWidth());

    // Wider is held to the view; narrower gains a scroll bar's height.
    const auto wider = childFrameSizeFor({10, 20, natural.getWidth() + 300, 50}, natural, 8);
    // The requested position is kept but the requested height is not: 50 here becomes the natural
    // height, and 900 below becomes the natural height plus 8.
    EXPECT_EQ(wider, juce::Rectangle<int>(10, 20, natural.getWidth(), natural.getHeight()));
    const auto narrower = childFrameSizeFor({10, 20, natural.getWidth() - 30, 900}, natural, 8);
    EXPECT_EQ(narrower, juce::Rectangle<int>(10, 20, natural.getWidth() - 30, natural.getHeight() + 8));
}

} // namespace
} // namespace orva::legacy
