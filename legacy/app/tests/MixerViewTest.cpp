/*
 * Checks the mixer views, from their lines down to single widgets, against a scripted fake card.
 * The fixture describes the card to the fake driver and opens it through CMixerDoc, which has
 * ViewFrames create and finish the views. User actions run from a widget or control to the card,
 * and the tests compare the fake's values with what the widget shows once the card has been read.
 * Polled values take a second path: the document's timer reads a block of words and its registry
 * hands them to the registered controls. Since writing and showing are separate steps, many tests
 * check both, and the order of write, refresh and check matters.
 */
#include "FakeMixerLibraries.h"
#include "orva/card/ControlVocabulary.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/app/CMixerView.h"
#include "orva/legacy/controls/Fader.h"
#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/legacy/controls/StripStatic.h"
#include "orva/legacy/controls/VUMeter.h"
#include "orva/legacy/lines/SourceMenu.h"
#include "orva/legacy/lines/StripLayout.h"

#include <gtest/gtest.h>
#include <map>

namespace orva::legacy
{
namespace
{

using namespace orva::mixerapi::testing;

// Makes the views without any window around them and owns them. The document pointer has to be set
// before OnOpenMixer, which calls createView.
struct ViewFrames : DocumentFrames
{
    CMixerDoc* document = nullptr;
    std::map<int, std::unique_ptr<CMixerView>> views;
    DocumentView* createView(int index, const std::string&) override
    {
        auto& view = views[index] = std::make_unique<CMixerView>();
        view->attachDocument(*document, index);
        return view.get();
    }
    void finishView(int index, bool extraWidth) override { views[index]->UpdateLines(extraWidth); }
};

// An OrvaTWO-C in small: two outputs with overload, meter, level and mute, and two record lines
// with their two source multiplexers.
class MixerViewTest : public ::testing::Test
{
protected:
    // JUCE has to be initialised before the first widget and shut down after the last, so this
    // member comes first.
    juce::ScopedJuceInitialiser_GUI gui;
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox boxes;
    std::unique_ptr<CMixerDoc> document;
    // Comes after the document so that the views, which are attached to it, are destroyed before
    // it.
    ViewFrames frames;
    FakeControl* level[2] = {};
    FakeControl* mute[2] = {};
    FakeControl* overrun = nullptr;
    FakeControl* source[2][2] = {};
    FakeControl* recordDither[2] = {};
    FakeControl* recordMute[2] = {};
    FakeLine* out2 = nullptr;
    FakeControl* fast = nullptr;
    FakeControl* slow = nullptr;

    void SetUp() override
    {
        FakeDevice& card = addDevice(driver.script(), "OrvaTWO-C", 4);
        FakeLine& adapter =
            addDestination(card, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "Adapter", "Adapter", 1);
        // The line ids used for lookup in these tests are the low word of dwUser: 48 for the
        // adapter, 0 and 1 for the outputs (0x10000 and 0x10001), 0x20 and 0x21 for the record
        // lines. They are not the mixer's own dwLineID.
        adapter.record.dwUser = 48;
        FakeControl& clock =
            addDriverControl(card, adapter, MIXERCONTROL_CONTROLTYPE_MUX, card::CONTROL_CLOCKSOURCE,
                             "Clock Source", MIXERCONTROL_CONTROLF_UNIFORM, 3);
        clock.itemTexts = {"Internal", "Digital In", "Word Clock"};
        fast = &addDriverControl(card, adapter, MIXERCONTROL_CONTROLTYPE_CUSTOM,
                                 card::CONTROL_FAST_SHARED_CONTROLS, "Fast");
        slow = &addDriverControl(card, adapter, MIXERCONTROL_CONTROLTYPE_CUSTOM,
                                 card::CONTROL_SLOW_SHARED_CONTROLS, "Slow");
        // Both blocks get their full size here, so that a test can write a word at any slot's
        // offset.
        fast->value.assign(pollBlockSize, 0);
        slow->value.assign(pollBlockSize, 0);
        for (DWORD d = 0; d < 2; ++d)
        {
            FakeLine& output = addDestination(card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out", "Out", 1);
            output.record.dwUser = 0x10000 + d;
            if (d == 1)
                out2 = &output;
            addDriverControl(card, output, MIXERCONTROL_CONTROLTYPE_UNSIGNED, 4, "Overload");
            addDriverControl(card, output, MIXERCONTROL_CONTROLTYPE_PEAKMETER, 5, "Peak Meter");
            level[d] = &addDriverControl(card, output, orva::card::levelFaderControlType, 6, "Volume");
            // Bounds is a union. Minimum and maximum take its first two words, so the driver's
            // control id, which the helper put in the third, survives. The range is -96.0 to 0 dB
            // in tenths.
            level[d]->record.Bounds.lMinimum = -960;
            level[d]->record.Bounds.lMaximum = 0;
            mute[d] = &addDriverControl(card, output, MIXERCONTROL_CONTROLTYPE_MUTE, 7, "Mute");
        }
        for (DWORD r = 0; r < 2; ++r)
        {
            FakeLine& record = addDestination(card, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Record", "Record");
            record.record.dwUser = 0x20 + r;
            for (int side = 0; side < 2; ++side)
            {
                // Control id 2 is the left channel's source and 3 the right's. Both are uniform
                // with eight items, so a value is eight words with a 1 at the selected item.
                source[r][side] = &addDriverControl(
                    card, record, MIXERCONTROL_CONTROLTYPE_MUX, static_cast<uint16_t>(2 + side),
                    side == 0 ? "Left" : "Right", MIXERCONTROL_CONTROLF_UNIFORM, 8);
                source[r][side]->itemTexts = {"A1", "A2", "A3", "A4", "A5", "A6", "D1", "D2"};
            }
            // Record 1's dither is uniform, Record 2's per channel; the mutes are per channel.
            recordDither[r] =
                &addDriverControl(card, record, MIXERCONTROL_CONTROLTYPE_BOOLEAN, card::CONTROL_DITHER,
                                  "Dither", r == 0 ? MIXERCONTROL_CONTROLF_UNIFORM : 0);
            recordMute[r] =
                &addDriverControl(card, record, MIXERCONTROL_CONTROLTYPE_MUTE, card::CONTROL_MUTE, "Mute", 0);
            if (r == 0)
                overrun = &addDriverControl(card, record, MIXERCONTROL_CONTROLTYPE_UNSIGNED, 12, "Overrun");
        }
        // Set before the mixer is opened, so the fader finds -30.0 dB on its first read.
        setValues(*level[0], {static_cast<DWORD>(-300)});
        document = std::make_unique<CMixerDoc>(std::make_unique<mixerapi::CMixerAPI>(loader, boxes));
        frames.document = document.get();
        ASSERT_TRUE(document->OnOpenMixer({0, 0, 0, CALLBACK_NULL}, frames));
    }

    CMixerView& outputs() { return *frames.views[views::outputs]; }
    CMixerView& records() { return *frames.views[views::recordPlay]; }
    // The line and the control must exist in the view: the result is a reference and cannot say
    // that nothing was found.
    CMixerControl& control(CMixerView& view, uint32_t lineId, uint16_t id)
    {
        CMixerLine* line = view.GetLineByID(lineId);
        EXPECT_NE(line, nullptr);
        EXPECT_NE(line->GetControl(id), nullptr);
        return *line->GetControl(id);
    }
    Fader& fader(uint32_t lineId) { return *dynamic_cast<Fader*>(control(outputs(), lineId, 6).widget(0)); }
    juce::Button& muteButton(uint32_t lineId)
    {
        return *dynamic_cast<juce::Button*>(control(outputs(), lineId, 7).widget(0));
    }
};

TEST_F(MixerViewTest, AFaderShowsWhatTheCardReportsNotWhereItWasDragged)
{
    EXPECT_EQ(fader(0).getPosition(), 40); // -30.0 dB on the tenths scale
    // Position 80 is written as -100, that is -10.0 dB. The knob then stands at 80 because the
    // card reports that value back.
    fader(0).onScroll(scroll::thumbTrack, 80);
    EXPECT_EQ(static_cast<int32_t>(valuesOf(*level[0])[0]), -100);
    EXPECT_EQ(fader(0).getPosition(), 80);
    // A card that refuses the write: the knob goes back to what it reports.
    driver.script().failures["SetControlDetails"] = MMSYSERR_ERROR;
    fader(0).onScroll(scroll::thumbTrack, 20);
    EXPECT_EQ(fader(0).getPosition(), 80);
    // End-scroll after a move writes nothing.
    driver.script().failures.clear();
    fader(0).onScroll(scroll::endScroll, 0);
    EXPECT_EQ(static_cast<int32_t>(valuesOf(*level[0])[0]), -100);
}

TEST_F(MixerViewTest, ModifiersCarryAFaderMoveToOtherOutputs)
{
    // The two modifier flags are Shift, then Ctrl. Top writes the control's maximum, 0.
    control(outputs(), 0, 6).ChangeVolume(scroll::top, 0, {true, false});
    EXPECT_EQ(valuesOf(*level[0])[0], 0u);
    EXPECT_EQ(valuesOf(*level[1])[0], 0u); // Shift: the line whose id differs in bit 0
    // Level 0 stands at 0 after the step before, so finding -960 there shows that the move was
    // carried over from output 1.
    control(outputs(), 1, 6).ChangeVolume(scroll::bottom, 0, {false, true});
    EXPECT_EQ(static_cast<int32_t>(valuesOf(*level[1])[0]), -960);
    EXPECT_EQ(static_cast<int32_t>(valuesOf(*level[0])[0]), -960); // Ctrl: every output with a meter
}

TEST_F(MixerViewTest, AClickWritesTheOppositeOfWhatTheCardShowsAndShiftMutesTheNeighbour)
{
    muteButton(0).triggerClick();
    // The click is delivered as a message, so the loop has to run before the card's value can have
    // changed.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(valuesOf(*mute[0])[0], 1u);
    EXPECT_FALSE(muteButton(0).getToggleState()); // the button waits for the card's word
    // The mixer was opened with CALLBACK_NULL, so no notification arrives and the test asks for
    // the read itself.
    control(outputs(), 0, 7).Refresh();
    EXPECT_TRUE(muteButton(0).getToggleState());
    // Output 1 goes from 0 to 1 and passes that 1 to its neighbour. Output 0 was muted already and
    // stays so, which shows that the neighbour receives the same value and is not toggled by
    // itself.
    control(outputs(), 1, 7).Change(0, {true, false});
    EXPECT_EQ(valuesOf(*mute[1])[0], 1u);
    EXPECT_EQ(valuesOf(*mute[0])[0], 1u);
}

TEST_F(MixerViewTest, ShiftOnARecordLineSetsBothOfItsChannelsAndNoOtherLine)
{
    // One click with Shift held, and the words expected afterwards in the dither and mute of both
    // record lines. The outer index is the record line, the inner vector its channels.
    struct Case
    {
        uint32_t lineId;
        uint16_t id;
        int channel;
        std::vector<DWORD> dither[2], mute[2];
    };
    const Case cases[] = {
        {0x20, card::CONTROL_DITHER, 0, {{1}, {0, 0}}, {{0, 0}, {0, 0}}},
        {0x21, card::CONTROL_DITHER, 1, {{0}, {1, 1}}, {{0, 0}, {0, 0}}},
        {0x20, card::CONTROL_MUTE, 1, {{0}, {0, 0}}, {{1, 1}, {0, 0}}},
        {0x21, card::CONTROL_MUTE, 0, {{0}, {0, 0}}, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases)
    {
        for (int r = 0; r < 2; ++r)
        {
            // Each case starts from zero, so that inverting gives 1. The number of words has to
            // fit the control: one when uniform, two when per channel.
            setValues(*recordDither[r], r == 0 ? std::vector<DWORD>{0} : std::vector<DWORD>{0, 0});
            setValues(*recordMute[r], {0, 0});
        }
        // Change inverts the state the control shows, so the values just reset have to be read
        // first.
        control(records(), c.lineId, c.id).Refresh();
        control(records(), c.lineId, c.id).Change(c.channel, {true, false});
        for (int r = 0; r < 2; ++r)
        {
            EXPECT_EQ(valuesOf(*recordDither[r]), c.dither[r]) << c.lineId << " " << c.id << " record " << r;
            EXPECT_EQ(valuesOf(*recordMute[r]), c.mute[r]) << c.lineId << " " << c.id << " record " << r;
        }
    }
}

TEST_F(MixerViewTest, AChangeNotificationRefreshesThatControlOnly)
{
    // Both mutes change on the card but one is notified. Button 0 keeps its old state, which shows
    // that it was not read again. The notification carries the mixer's control id, because driver
    // id 7 is shared by both mutes.
    setValues(*mute[1], {1});
    setValues(*mute[0], {1});
    outputs().OnMixerControlChange(mute[1]->record.dwControlID);
    EXPECT_TRUE(muteButton(1).getToggleState());
    EXPECT_FALSE(muteButton(0).getToggleState());
}

TEST_F(MixerViewTest, PolledWordsRedrawOnChangeOrWhenForced)
{
    CMixerControl& count = control(records(), 0x20, 12);
    auto* field = dynamic_cast<StripStatic*>(count.widget(0));
    ASSERT_NE(field, nullptr);
    const uint32_t three = 3;
    count.pollUpdate(&three, sizeof three);
    EXPECT_EQ(field->getText(), "3");
    // A marker put into the widget behind the control's back: it survives for as long as nothing
    // is drawn.
    field->setText("stale");
    count.pollUpdate(&three, sizeof three);
    EXPECT_EQ(field->getText(), "stale"); // the same word draws nothing
    // Replaces the remembered word by a marker that differs from it, so the next poll draws even
    // though the count is still 3.
    count.Invalidate();
    EXPECT_EQ(count.lastShownValue(), values::forceRedraw);
    count.pollUpdate(&three, sizeof three);
    EXPECT_EQ(field->getText(), "3");
}

TEST_F(MixerViewTest, ThePollHandsEachRegisteredWidgetItsWord)
{
    // Both blocks alike, so that the slow and the fast read say the same; the second table is there.
    auto put = [&](uint16_t id, bool recordLine, int index, uint32_t word)
    {
        // A negative offset means that the block has no word for the control. The assertion leaves
        // just this lambda, not the whole test.
        const PollRegistry::Slot slot = document->registry().slotFor(id, recordLine, index);
        ASSERT_GE(slot.offset, 0) << id;
        for (FakeControl* block : {fast, slow})
        {
            std::memcpy(block->value.data() + slot.offset, &word, sizeof word);
            // The flags lie at byte 8. The value 2 announces the second table, without which the
            // clock source's word would be skipped.
            const uint32_t flags = 2;
            std::memcpy(block->value.data() + 8, &flags, sizeof flags);
        }
    };
    // Output overloads take four bytes each from 0x1B4, so index 1 lies at 0x1B8. The word at
    // index 0 stays zero, as the check on output 0 expects.
    put(card::CONTROL_OVERLOAD, false, 1, 2); // Out 2's overload: the second registered
    put(card::CONTROL_CLOCKSOURCE, false, 0, 2);
    ASSERT_TRUE(document->OnTimer());
    auto* overload = dynamic_cast<VUOverload*>(control(outputs(), 1, 4).widget(0));
    ASSERT_NE(overload, nullptr);
    EXPECT_EQ(overload->getOverload(), 2u);
    EXPECT_EQ(dynamic_cast<VUOverload*>(control(outputs(), 0, 4).widget(0))->getOverload(), 0u);
    CMixerView& adapter = *frames.views[views::adapter];
    // The word is an index into the item texts: 2 gives the third, Word Clock, and 1 below gives
    // Digital In.
    auto* clock = dynamic_cast<StripStatic*>(control(adapter, 48, card::CONTROL_CLOCKSOURCE).widget(0));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getText(), "Word Clock");
    // The polled word of the clock source is its item: another item is a change to show.
    put(card::CONTROL_CLOCKSOURCE, false, 0, 1);
    ASSERT_TRUE(document->OnTimer());
    EXPECT_EQ(clock->getText(), "Digital In");
}

TEST_F(MixerViewTest, CtrlChoosingASourceFillsTheFollowingRecordChannels)
{
    CMixerControl& left = control(records(), 0x20, 2);
    // Menu commands count from firstSourceCommand, so this chooses item 3 for Record 1 left. With
    // Ctrl the following channels take 4, 5 and 6, crossing from the first record line into the
    // second.
    records().selectSource(left, lines::firstSourceCommand + 3, {false, true});
    // Gives the index of the first selected item, or the number of items if none is selected, so
    // an unset multiplexer cannot pass for item 0.
    auto item = [](const FakeControl& c)
    {
        const auto words = valuesOf(c);
        return static_cast<int>(std::find(words.begin(), words.end(), 1u) - words.begin());
    };
    EXPECT_EQ(item(*source[0][0]), 3);
    EXPECT_EQ(item(*source[0][1]), 4);
    EXPECT_EQ(item(*source[1][0]), 5);
    EXPECT_EQ(item(*source[1][1]), 6);
    // The buttons name the inputs the card now selects: input 6 of an OrvaTWO-C is its digital left.
    control(records(), 0x21, 3).Refresh();
    EXPECT_EQ(dynamic_cast<juce::Button*>(control(records(), 0x21, 3).widget(0))->getButtonText(), "DInL");
}

TEST_F(MixerViewTest, ALineChangeRereadsWhetherTheLineIsActiveForItsTitle)
{
    CMixerLine& line = *outputs().GetLineByID(1);
    ASSERT_NE(line.title(), nullptr);
    const juce::Colour active = line.title()->getTextColour();
    EXPECT_TRUE(line.lastActive());
    // Changes the fake's line behind the view's back. The title follows once the line change,
    // which carries the mixer's dwLineID, makes the view read the flag again.
    out2->record.fdwLine &= ~MIXERLINE_LINEF_ACTIVE;
    outputs().OnMixerLineChange(out2->record.dwLineID);
    EXPECT_FALSE(line.lastActive());
    EXPECT_NE(line.title()->getTextColour(), active);
    // The other output's title is left alone.
    EXPECT_EQ(outputs().GetLineByID(0)->title()->getTextColour(), active);
}

TEST_F(MixerViewTest, EveryWidgetIdNamesItsControl)
{
    // A widget's component id is a hexadecimal number that packs the control id and the widget's
    // index within its control. Both have to come out again unchanged. Indexes without a widget
    // give null and are passed over.
    for (CMixerView* view : {&outputs(), &records()})
        for (const auto& line : view->lines())
            for (const auto& made : line->controls())
                for (int sub = 0; sub < 16; ++sub)
                    if (juce::Component* w = made->widget(sub))
                    {
                        const auto id = static_cast<uint32_t>(w->getComponentID().getHexValue32());
                        EXPECT_EQ(lines::controlIdOfWidget(id), made->id());
                        EXPECT_EQ(lines::subIndexOfWidget(id), sub);
                    }
}

TEST_F(MixerViewTest, TheViewPaintsTheCardsStateWithoutADisplay)
{
    setValues(*mute[1], {1});
    control(outputs(), 1, 7).Refresh();
    auto& view = outputs();
    // Natural size leaves no strip cut off. The snapshot is taken of the viewed component, in
    // whose coordinates the buttons' bounds are given.
    view.setSize(view.naturalSize().getWidth(), view.naturalSize().getHeight());
    const juce::Image image = view.getViewedComponent()->createComponentSnapshot(
        view.getViewedComponent()->getLocalBounds(), false, 1.0f);
    auto centreOf = [&](juce::Button& button)
    {
        const auto r = button.getBoundsInParent();
        // Sampled near the left edge, because the middle could hit the caption instead of the
        // button's fill.
        return image.getPixelAt(r.getX() + 4, r.getCentreY());
    };
    const juce::Colour lit = centreOf(muteButton(1));
    const juce::Colour dark = centreOf(muteButton(0));
    EXPECT_NE(lit, dark);
    // High red with low blue is enough to tell a lit mute, so the exact shade stays free to
    // change.
    EXPECT_GT(lit.getRed(), 200);
    EXPECT_LT(lit.getBlue(), 90);
}

} // namespace
} // namespace orva::legacy
