/*
 * Checks the pane of row names and monitor strips beside the Outputs grid, against a scripted fake
 * card. The fixture writes the card's lines and controls into the fake driver, opens it through
 * CMixerDoc, and takes the pane from the frame that SplitFrames made during that call. The tests
 * then set values directly in the fake and let the pane read them through a selection or a change
 * notification. Results are checked in the child components, in painted pixels and in the values
 * that arrive back at the fake.
 */
#include "orva/legacy/app/CSourceNamesView.h"

#include "FakeMixerLibraries.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/legacy/app/CChildFrame.h"
#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/app/ViewBackground.h"
#include "orva/legacy/controls/PannerLaw.h"
#include "orva/legacy/palette/Palette.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

using namespace orva::mixerapi::testing;

// The frames as the main window makes them: the Outputs view of a card with extended routing split.
struct SplitFrames : DocumentFrames
{
    // Has to be set before OnOpenMixer runs, because createView dereferences it while the views
    // are being made.
    CMixerDoc* document = nullptr;
    std::map<int, std::unique_ptr<CChildFrame>> frames;
    DocumentView* createView(int index, const std::string& title) override
    {
        const bool split = index == views::outputs && document->extendedRouting();
        // The map owns the frame, and the returned view belongs to that frame. A second call for
        // the same index would destroy the earlier frame together with its view.
        auto& frame = frames[index] = std::make_unique<CChildFrame>(title, split ? document : nullptr);
        frame->GetMixerView().attachDocument(*document, index);
        return &frame->GetMixerView();
    }
    void finishView(int index, bool extraWidth) override
    {
        // The lines are updated first so that the frame is fitted to their final size.
        frames[index]->GetMixerView().UpdateLines(extraWidth);
        frames[index]->fitToView();
    }
};

// An OT-TB card in small: two record lines (four rows: two record and two play pairs), two outputs
// with a source for each pair.
class CSourceNamesViewTest : public ::testing::Test
{
protected:
    // Declared first: JUCE has to be running before a component exists and until the last one is
    // gone, and members are destroyed in reverse order.
    juce::ScopedJuceInitialiser_GUI gui;
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox boxes;
    FakeControl* level[2] = {}; // source 0 under each output
    FakeControl* mute[2] = {};
    std::unique_ptr<CMixerDoc> document;
    // Declared after the document, so the frames and their attached views are destroyed while the
    // document still exists.
    SplitFrames frames;
    CSourceNamesView* pane = nullptr;

    void SetUp() override
    {
        FakeDevice& card = addDevice(driver.script(), "Orva OT-TB", 11);
        addDestination(card, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "Adapter", "Adapter", 1);
        for (DWORD d = 0; d < 2; ++d)
        {
            FakeLine& output = addDestination(card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out", "Out", 1);
            output.record.dwLineID = d;
            addDriverControl(card, output, MIXERCONTROL_CONTROLTYPE_MUTE, 7, "C7");
            for (DWORD s = 0; s < 4; ++s)
            {
                FakeLine& source = addSource(output, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Src", "Src");
                // Source ids are 1064 to 1067 under output 0 and 1128 to 1131 under output 1, so
                // the same source differs by 64 between the outputs.
                source.record.dwLineID = 1000 + 64 * (d + 1) + s;
                // Flags 0 replace the helper's uniform default, giving each channel its own value:
                // both -960, or -96.0 dB in tenths.
                FakeControl& volume =
                    addDriverControl(card, source, orva::card::levelFaderControlType, 6, "C6", 0);
                FakeControl& off = addDriverControl(card, source, MIXERCONTROL_CONTROLTYPE_MUTE, 7, "C7", 0);
                setValues(volume, {static_cast<DWORD>(-960), static_cast<DWORD>(-960)});
                if (s == 0)
                {
                    level[d] = &volume;
                    mute[d] = &off;
                }
            }
        }
        for (DWORD r = 0; r < 2; ++r)
        {
            FakeLine& record = addDestination(card, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Rec", "Rec");
            for (uint16_t id : {uint16_t{2}, uint16_t{3}})
            {
                FakeControl& mux =
                    addDriverControl(card, record, MIXERCONTROL_CONTROLTYPE_MUX, id, "C" + std::to_string(id),
                                     MIXERCONTROL_CONTROLF_UNIFORM, 32);
                std::vector<DWORD> items(32, 0);
                items[4 * r + id] = 1;
                setValues(mux, items);
            }
        }
        document = std::make_unique<CMixerDoc>(std::make_unique<mixerapi::CMixerAPI>(loader, boxes));
        frames.document = document.get();
        ASSERT_TRUE(document->OnOpenMixer({0, 0, 0, CALLBACK_NULL}, frames));
        // Without extended routing SplitFrames would make the frame unsplit. A fatal failure here
        // also keeps the test body from running.
        ASSERT_TRUE(document->extendedRouting());
        pane = frames.frames[views::outputs]->GetSourceNamesView();
        ASSERT_NE(pane, nullptr);
        pane->setSize(CChildFrame::sourcePaneWidth, pane->naturalHeight());
    }

    // At scale 1.0 a pixel of the image has the same coordinates as a point of the pane, so
    // component bounds can index it directly.
    juce::Image paint() { return pane->createComponentSnapshot(pane->getLocalBounds(), false, 1.0f); }

    // Matches id and type together, so null means that no Panner carries the id. Hidden panners
    // are found too.
    juce::Component* widget(int id)
    {
        for (auto* child : pane->getChildren())
            if (child->getComponentID() == juce::String(id) && dynamic_cast<Panner*>(child) != nullptr)
                return child;
        return nullptr;
    }

    // The x of the panner's position line, as painted.
    int paintedPanLine(int strip)
    {
        const juce::Image image = paint();
        const auto bounds = widget(CSourceNamesView::sliderId + strip)->getBounds();
        // Walks the panner's middle row from the left to the first pixel of exactly the line
        // colour. The result is relative to the panner's left edge, or -1 if that colour is not
        // there.
        for (int x = bounds.getX(); x < bounds.getRight(); ++x)
            if (image.getPixelAt(x, bounds.getCentreY()).getARGB() == palette::faderLine)
                return x - bounds.getX();
        return -1;
    }
};

TEST_F(CSourceNamesViewTest, RowsNameTheGridAndTheStripsWaitForASelection)
{
    std::vector<juce::String> labels;
    for (auto* child : pane->getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            labels.push_back(label->getText());
    EXPECT_EQ(labels,
              (std::vector<juce::String>{"Record 01+02", "Record 03+04", "Play 01+02", "Play 03+04"}));
    EXPECT_FALSE(pane->StripsShown());
    // Nothing but the background where the strips will be.
    const juce::Image image = paint();
    // The hidden panner still has its bounds, which tell where a strip will appear.
    const auto panner = widget(CSourceNamesView::sliderId)->getBounds();
    const juce::Image& tile = viewBackgroundTile();
    // The tile repeats from the pane's origin, hence the remainders when looking up the expected
    // pixel.
    const int x = panner.getCentreX(), y = panner.getCentreY();
    EXPECT_EQ(image.getPixelAt(x, y), tile.getPixelAt(x % tile.getWidth(), y % tile.getHeight()));
    // The frame is as high as the pane needs.
    EXPECT_GE(frames.frames[views::outputs]->getHeight(), pane->naturalHeight());
}

TEST_F(CSourceNamesViewTest, ASelectedSourceShowsWhatTheCardReportsAndFollowsItsChanges)
{
    // Set before the selection, which reads them. Channel 0 is at 0 dB to the left output and at
    // -96.0 dB to the right; channel 1 is at -96.0 dB to the left and -6.0 dB to the right.
    // Channel 1 is muted under the right output alone, which is enough to light its button below.
    setValues(*level[0], {0, static_cast<DWORD>(-960)});
    setValues(*level[1], {static_cast<DWORD>(-960), static_cast<DWORD>(-60)});
    setValues(*mute[1], {0, 1});
    pane->SelectMonitorSource(1064);
    ASSERT_TRUE(pane->StripsShown());
    // The selection named the source under output 0, yet the level of its counterpart under output
    // 1 has to be followed as well.
    EXPECT_TRUE(pane->IsActiveLevelControl(level[1]->record.dwControlID));
    // Strip 0 only into the left output: hard left; strip 1 only into the right: hard right.
    EXPECT_EQ(paintedPanLine(0), pannerLineX(-64, 32));
    EXPECT_EQ(paintedPanLine(1), pannerLineX(64, 32));
    auto* recordSource = dynamic_cast<juce::TextButton*>(
        pane->findChildWithID(juce::String(CSourceNamesView::recordSourceId)));
    ASSERT_NE(recordSource, nullptr);
    EXPECT_TRUE(recordSource->isVisible());
    EXPECT_EQ(recordSource->getButtonText(), "DI2L");
    auto* muteButton =
        dynamic_cast<juce::TextButton*>(pane->findChildWithID(juce::String(CSourceNamesView::muteId + 1)));
    ASSERT_NE(muteButton, nullptr);
    EXPECT_TRUE(muteButton->getToggleState());

    // Set elsewhere, told by the driver's notification: both outputs at 0 dB, centred.
    setValues(*level[1], {0, static_cast<DWORD>(-60)});
    // One output's level is notified, but the position comes from both: channel 0 is now at 0 dB
    // in each, so the line moves from -64 to 0.
    pane->OnMixerControlChange(level[1]->record.dwControlID);
    EXPECT_EQ(paintedPanLine(0), pannerLineX(0, 32));

    // A click on the pane's mute writes channel 0 of both outputs' source.
    muteButton =
        dynamic_cast<juce::TextButton*>(pane->findChildWithID(juce::String(CSourceNamesView::muteId)));
    muteButton->triggerClick();
    // triggerClick posts a message instead of acting at once, so the loop has to run before the
    // written values can be checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(valuesOf(*mute[0])[0], 1u);
    EXPECT_EQ(valuesOf(*mute[1])[0], 1u);
    EXPECT_TRUE(muteButton->getToggleState());

    // A box of the same source again, here under the right output, hides the strips.
    pane->SelectMonitorSource(1000 + 64 * 2);
    EXPECT_FALSE(pane->StripsShown());
    EXPECT_FALSE(recordSource->isVisible());
}

TEST_F(CSourceNamesViewTest, APlaySourceHasNoRecordSourceButton)
{
    // Id 1067 is the fourth source, the row Play 03+04. Its record source buttons exist but stay
    // hidden, so the test asks for visibility and not for null.
    pane->SelectMonitorSource(1000 + 64 + 3);
    ASSERT_TRUE(pane->StripsShown());
    for (int strip = 0; strip < 2; ++strip)
        EXPECT_FALSE(
            pane->findChildWithID(juce::String(CSourceNamesView::recordSourceId + strip))->isVisible());
    EXPECT_TRUE(pane->findChildWithID(juce::String(CSourceNamesView::muteId))->isVisible());
}

} // namespace
} // namespace orva::legacy
