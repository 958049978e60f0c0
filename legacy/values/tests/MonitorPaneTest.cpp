#include "orva/legacy/values/MonitorPane.h"

#include "FakeMixerLibraries.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/legacy/values/MonitorLaws.h"

#include <gtest/gtest.h>

namespace orva::legacy::values
{
namespace
{

using namespace orva::mixerapi::testing;

constexpr DWORD muxItems = 32;

FakeControl& addDriverControl(FakeDevice& device, FakeLine& line, DWORD type, uint16_t driverId, DWORD flags,
                              DWORD items = 0)
{
    const std::string name = "C" + std::to_string(driverId);
    FakeControl& control = addControl(device, line, type, name, name, flags, items);
    control.record.Bounds.dwReserved[2] = driverId;
    return control;
}

int16_t channel(const FakeControl& control, size_t index)
{
    return static_cast<int16_t>(valuesOf(control)[index]);
}

// A card with extended routing in small: two outputs with two record and two play sources each,
// and two record lines whose source multiplexers have 32 inputs.
class MonitorPaneTest : public ::testing::Test
{
protected:
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox boxes;
    std::unique_ptr<mixerapi::CMixerAPI> api;
    std::vector<MonitorViewLine> outputs;
    // [output][source]: control 6 and control 7.
    FakeControl* level[2][4] = {};
    FakeControl* mute[2][4] = {};
    FakeControl* recordSource[2][2] = {}; // [record line][left, right]

    void SetUp() override
    {
        FakeMixerScript& script = driver.script();
        FakeDevice& card = addDevice(script, "Orva OT-TB", 11);
        for (DWORD d = 0; d < 2; ++d)
        {
            FakeLine& output = addDestination(card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out", "Out", 1);
            output.record.dwLineID = d; // the left output's line id is even
            for (DWORD s = 0; s < 4; ++s)
            {
                FakeLine& source = addSource(output, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Src", "Src");
                source.record.dwLineID = 1000 + 64 * d + s;
                level[d][s] = &addDriverControl(card, source, orva::card::levelFaderControlType, 6, 0);
                mute[d][s] = &addDriverControl(card, source, MIXERCONTROL_CONTROLTYPE_MUTE, 7, 0);
                setValues(*level[d][s], {static_cast<DWORD>(-960), static_cast<DWORD>(-960)});
            }
        }
        for (DWORD r = 0; r < 2; ++r)
        {
            FakeLine& record = addDestination(card, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Rec", "Rec");
            record.record.dwLineID = 32 + r;
            for (uint16_t id : {uint16_t{2}, uint16_t{3}})
            {
                FakeControl& mux = addDriverControl(card, record, MIXERCONTROL_CONTROLTYPE_MUX, id,
                                                    MIXERCONTROL_CONTROLF_UNIFORM, muxItems);
                std::vector<DWORD> items(muxItems, 0);
                items[2 * r + (id - 2u)] = 1;
                setValues(mux, items);
                recordSource[r][id - 2] = &mux;
            }
        }
        // Neither a play mix nor a source without controls is a monitor source.
        FakeLine& mix = addSource(card.destinations[0], MIXERLINE_COMPONENTTYPE_SRC_DIGITAL, "Mix", "Mix");
        mix.record.dwLineID = 2000;
        addDriverControl(card, mix, MIXERCONTROL_CONTROLTYPE_VOLUME, 6, 0);
        addSource(card.destinations[1], MIXERLINE_COMPONENTTYPE_SRC_LINE, "Empty", "Empty").record.dwLineID =
            2001;
        api = std::make_unique<mixerapi::CMixerAPI>(loader, boxes);
        ASSERT_EQ(api->Open(0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        outputs = monitorViewLines(*api);
    }

    // The controls a click on source s of output d selects.
    MonitorPane::ActiveControls select(MonitorPane& pane, DWORD d, DWORD s)
    {
        const auto lines = monitorSourceLines(outputs, 1000 + 64 * d + s, 2);
        EXPECT_TRUE(lines.has_value());
        return lines ? pane.controlsFor(*lines) : MonitorPane::ActiveControls{};
    }
};

TEST_F(MonitorPaneTest, AClickSelectsTheSourceUnderBothOutputsAndItsRecordLine)
{
    std::vector<DWORD> ids;
    for (const MonitorViewLine& line : outputs)
        ids.push_back(line.isSource ? line.source.dwLineID : line.destination.dwLineID);
    EXPECT_EQ(ids, (std::vector<DWORD>{0, 1000, 1001, 1002, 1003, 1, 1064, 1065, 1066, 1067}));

    const struct
    {
        DWORD output;
        DWORD source;
        DWORD leftLine;
        DWORD rightLine;
        std::optional<int> recordLine;
    } cases[] = {{0, 0, 1000, 1064, 0},
                 {1, 0, 1000, 1064, 0},
                 {0, 1, 1001, 1065, 1},
                 {1, 1, 1001, 1065, 1},
                 {0, 2, 1002, 1066, std::nullopt},
                 {1, 3, 1003, 1067, std::nullopt}};
    for (const auto& c : cases)
    {
        const auto lines = monitorSourceLines(outputs, 1000 + 64 * c.output + c.source, 2);
        ASSERT_TRUE(lines.has_value()) << c.output << " " << c.source;
        EXPECT_EQ(lines->level[0].dwLineID, c.leftLine) << c.output << " " << c.source;
        EXPECT_EQ(lines->level[1].dwLineID, c.rightLine) << c.output << " " << c.source;
        EXPECT_EQ(lines->recordLine, c.recordLine) << c.output << " " << c.source;
    }
    // Not a source of the view; an output whose partner has fewer sources.
    EXPECT_FALSE(monitorSourceLines(outputs, 0, 2).has_value());
    EXPECT_FALSE(monitorSourceLines(outputs, 4242, 2).has_value());
    auto uneven = outputs;
    uneven.pop_back();
    EXPECT_FALSE(monitorSourceLines(uneven, 1003, 2).has_value());

    MonitorPane pane(*api, InputLabelFamily::tesselFamily);
    const auto record = select(pane, 1, 1);
    ASSERT_TRUE(record.recordSource[0] && record.recordSource[1]);
    EXPECT_EQ(record.recordSource[0]->control.dwControlID, recordSource[1][0]->record.dwControlID);
    EXPECT_EQ(record.recordSource[1]->control.dwControlID, recordSource[1][1]->record.dwControlID);
    EXPECT_EQ(record.level[0]->control.dwControlID, level[0][1]->record.dwControlID);
    EXPECT_EQ(record.mute[1]->control.dwControlID, mute[1][1]->record.dwControlID);
    const auto play = select(pane, 0, 3);
    EXPECT_FALSE(play.recordSource[0] || play.recordSource[1]);
    ASSERT_TRUE(play.level[1]);
    EXPECT_EQ(play.level[1]->control.dwControlID, level[1][3]->record.dwControlID);
}

TEST_F(MonitorPaneTest, SelectingReadsPanLevelMuteAndInputAndTheSameBoxAgainDeselects)
{
    // Channel 0 at -6 dB into both outputs; channel 1 at 0 dB into the right output only.
    setValues(*level[0][0], {static_cast<DWORD>(-60), static_cast<DWORD>(-960)});
    setValues(*level[1][0], {static_cast<DWORD>(-60), 0});
    setValues(*mute[1][0], {0, 1});
    MonitorPane pane(*api, InputLabelFamily::tesselFamily);
    const auto controls = select(pane, 0, 0);

    const auto highlighted = pane.SetActiveControls(controls);
    EXPECT_EQ(highlighted,
              (std::vector<DWORD>{level[0][0]->record.dwControlID, level[1][0]->record.dwControlID}));
    EXPECT_TRUE(pane.stripsShown());
    EXPECT_TRUE(pane.isActiveLevelControl(level[1][0]->record.dwControlID));
    const auto left = pane.display(0);
    EXPECT_EQ(left.pan, 0);
    EXPECT_EQ(left.levelText, "-6.0");
    EXPECT_FALSE(left.mute);
    EXPECT_TRUE(left.recordSourceShown);
    EXPECT_EQ(left.recordSourceText, "DI1L");
    const auto right = pane.display(1);
    EXPECT_EQ(right.pan, 64);
    EXPECT_EQ(right.levelText, "0.0");
    EXPECT_EQ(right.faderPosition, 100);
    EXPECT_TRUE(right.mute);
    EXPECT_EQ(right.recordSourceText, "DI1R");

    // The same box again: the strips hide and the highlight goes.
    EXPECT_EQ(pane.SetActiveControls(select(pane, 0, 0)), highlighted);
    EXPECT_FALSE(pane.stripsShown());
    EXPECT_FALSE(pane.isActiveLevelControl(level[0][0]->record.dwControlID));
    // Hidden strips write nothing.
    pane.OnVScroll(0, scroll::thumbTrack, 124, false);
    pane.OnMute(0, false);
    EXPECT_EQ(channel(*level[0][0], 0), -60);
    EXPECT_EQ(valuesOf(*mute[0][0])[0], 0u);

    // Another source while one is shown: the old and the new boxes change.
    pane.SetActiveControls(controls);
    const auto moved = pane.SetActiveControls(select(pane, 0, 2));
    EXPECT_EQ(moved.size(), 4u);
    EXPECT_TRUE(pane.stripsShown());
    EXPECT_FALSE(pane.display(0).recordSourceShown);
}

TEST_F(MonitorPaneTest, PanAndFaderWriteTheirChannelIntoBothOutputs)
{
    MonitorPane pane(*api, InputLabelFamily::tesselFamily);
    pane.SetActiveControls(select(pane, 0, 1));
    setValues(*level[0][1], {static_cast<DWORD>(-960), static_cast<DWORD>(-333)});

    // Fader to 0 dB (position 100) at the derived pan 0 of an all-off source.
    pane.OnVScroll(0, scroll::thumbTrack, 100, false);
    EXPECT_EQ(channel(*level[0][1], 0), 0);
    EXPECT_EQ(channel(*level[1][1], 0), 0);
    EXPECT_EQ(channel(*level[0][1], 1), -333); // the other channel is left as the card had it
    // Hard left: the right output goes off.
    pane.OnHScroll(0, scroll::thumbTrack, -64, false, false);
    EXPECT_EQ(channel(*level[0][1], 0), 0);
    EXPECT_EQ(channel(*level[1][1], 0), -960);
    EXPECT_EQ(pane.display(0).pan, -64);
    // Shift mirrors the pan onto the other strip, which keeps its level.
    pane.OnHScroll(0, scroll::endScroll, -20, false, true);
    EXPECT_EQ(pane.display(0).pan, -20);
    EXPECT_EQ(pane.display(1).pan, 20);
    EXPECT_EQ(channel(*level[1][1], 0), -300);
    EXPECT_EQ(channel(*level[0][1], 1), outputLevelsForPan(20, -960).left);
    // Shift on the fader gives the other strip the same level.
    pane.OnVScroll(1, scroll::thumbPosition, 7, true);
    EXPECT_EQ(pane.display(0).levelText, "0.0");
    EXPECT_EQ(channel(*level[1][1], 1), 0);
    EXPECT_EQ(channel(*level[0][1], 1), -300);
    // The fader's lowest step is -49.5 dB, below it off.
    pane.OnVScroll(0, scroll::thumbTrack, 1, false);
    EXPECT_EQ(channel(*level[0][1], 0), -495);
    pane.OnVScroll(0, scroll::thumbTrack, 0, false);
    EXPECT_EQ(pane.display(0).levelText, "off");
    EXPECT_EQ(channel(*level[0][1], 0), -960);
}

TEST_F(MonitorPaneTest, TheDisplayFollowsTheCard)
{
    MonitorPane pane(*api, InputLabelFamily::tesselFamily);
    pane.SetActiveControls(select(pane, 0, 0));
    // A change from elsewhere is read on its notification.
    setValues(*level[0][0], {0, 0});
    setValues(*level[1][0], {static_cast<DWORD>(-480), 0});
    pane.OnControlChange(level[1][0]->record.dwControlID);
    EXPECT_EQ(pane.display(0).pan, -32);
    EXPECT_EQ(pane.display(1).pan, 0);
    // A control that is not the pane's changes nothing.
    setValues(*level[1][0], {0, 0});
    pane.OnControlChange(level[1][2]->record.dwControlID);
    EXPECT_EQ(pane.display(0).pan, -32);
    // A mute's change reads the mutes.
    setValues(*mute[1][0], {0, 1});
    pane.OnControlChange(mute[1][0]->record.dwControlID);
    EXPECT_TRUE(pane.display(1).mute);
    EXPECT_EQ(pane.display(0).pan, -32);
    setValues(*mute[1][0], {0, 0});
    pane.OnControlChange(mute[1][0]->record.dwControlID);
    // A refused write leaves the strip as the card is.
    pane.OnControlChange(level[1][0]->record.dwControlID);
    driver.script().failures["SetControlDetails"] = MMSYSERR_ERROR;
    pane.OnVScroll(0, scroll::thumbTrack, 40, false);
    pane.OnMute(1, false);
    EXPECT_EQ(pane.display(0).levelText, "0.0");
    EXPECT_FALSE(pane.display(1).mute);
    // A failed read writes nothing rather than zeros over the other channel.
    driver.script().failures.clear();
    setValues(*level[0][0], {0, static_cast<DWORD>(-200)});
    driver.script().failures["GetControlDetails"] = MMSYSERR_ERROR;
    pane.OnVScroll(0, scroll::thumbTrack, 40, false);
    driver.script().failures.clear();
    EXPECT_EQ(channel(*level[0][0], 1), -200);
    EXPECT_EQ(channel(*level[0][0], 0), 0);
}

TEST_F(MonitorPaneTest, MuteWritesItsChannelOfBothOutputsAndShiftBothChannels)
{
    MonitorPane pane(*api, InputLabelFamily::tesselFamily);
    pane.SetActiveControls(select(pane, 1, 0));
    const auto refresh = pane.OnMute(1, false);
    EXPECT_EQ(valuesOf(*mute[0][0]), (std::vector<DWORD>{0, 1}));
    EXPECT_EQ(valuesOf(*mute[1][0]), (std::vector<DWORD>{0, 1}));
    EXPECT_TRUE(pane.display(1).mute);
    EXPECT_FALSE(pane.display(0).mute);
    EXPECT_EQ(refresh.size(), 2u);
    pane.OnMute(0, true);
    EXPECT_EQ(valuesOf(*mute[0][0]), (std::vector<DWORD>{1, 1}));
    EXPECT_EQ(valuesOf(*mute[1][0]), (std::vector<DWORD>{1, 1}));
    EXPECT_TRUE(pane.display(0).mute);
}

TEST_F(MonitorPaneTest, TheRecordInputsFollowTheCard)
{
    MonitorPane pane(*api, InputLabelFamily::tesselFamily);
    pane.SetActiveControls(select(pane, 0, 0));
    std::vector<DWORD> items(muxItems, 0);
    items[17] = 1;
    setValues(*recordSource[0][1], items);
    pane.OnControlChange(recordSource[0][1]->record.dwControlID);
    EXPECT_EQ(pane.display(1).recordSourceText, "OIn2");
    EXPECT_EQ(pane.display(0).recordSourceText, "DI1L");
    // No input selected: an empty button.
    setValues(*recordSource[0][1], std::vector<DWORD>(muxItems, 0));
    pane.OnControlChange(recordSource[0][1]->record.dwControlID);
    EXPECT_EQ(pane.display(1).recordSourceText, "");
    EXPECT_TRUE(pane.display(1).recordSourceShown);
}

} // namespace
} // namespace orva::legacy::values
