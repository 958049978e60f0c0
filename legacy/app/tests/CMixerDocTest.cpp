/*
 * Drives a whole mixer document against a fake driver: which views a card gets, which line goes to
 * which view, how the poll alternates between its two blocks, and what menu commands write.
 * makeCard scripts one card and keeps pointers to the controls that matter, open builds the
 * document on it, and the tests then compare the recorded views, the control values and the
 * driver's call log. The script must be complete before open, because the document reads the
 * card's lines there. Tests that loop over cards reset the script and make the card afresh each
 * time.
 */
#include "orva/legacy/app/CMixerDoc.h"

#include "FakeMixerLibraries.h"
#include "orva/card/AdapterModels.h"
#include "orva/card/ControlVocabulary.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

using namespace orva::mixerapi::testing;

// Keeps the lines in the order they arrive, so the tests check both the choice of view and the
// sequence.
struct RecordedView : DocumentView
{
    std::vector<std::pair<std::string, bool>> lines; // own short name, is a source
    void AddLine(const MIXERLINEA& destination, const MIXERLINEA* source) override
    {
        // A source arrives together with its destination. Only the source's own name is noted
        // then, and the flag tells the two kinds apart.
        lines.emplace_back(source != nullptr ? source->szShortName : destination.szShortName,
                           source != nullptr);
    }
    void OnMixerLineChange(DWORD) override {}
    void OnMixerControlChange(DWORD) override {}
    void OnRefresh() override {}
};

struct RecordedFrames : DocumentFrames
{
    // A map keeps its elements in place when others are added, so the pointers createView returns
    // stay valid while more views are made. A vector could move them.
    std::map<int, RecordedView> views;
    std::map<int, std::string> titles;
    std::map<int, bool> extraWidth;
    DocumentView* createView(int index, const std::string& title) override
    {
        titles[index] = title;
        return &views[index];
    }
    // Records the flag for views that were finished, so the tests can tell which one was given
    // extra width.
    void finishView(int index, bool extra) override { extraWidth[index] = extra; }
};

class CMixerDocTest : public ::testing::Test
{
protected:
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox boxes;
    FakeDevice* card = nullptr;
    FakeControl* firmware = nullptr;
    FakeControl* fast = nullptr;
    FakeControl* slow = nullptr;
    FakeControl* restore = nullptr;
    FakeControl* trueLock = nullptr;
    FakeControl* format = nullptr;

    // Scripts one card with an adapter line, a record line with its play source, and two outputs.
    // The pointers lead into the script, so after a reset they are stale until this has run again.
    void makeCard(WORD pid, DWORD firmwareRevision)
    {
        FakeMixerScript& script = driver.script();
        card = &addDevice(script, "Orva Test", pid);
        FakeLine& adapter =
            addDestination(*card, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "Adapter", "Adapter", 1);
        // The revision is what the routing tests vary; together with pid it decides
        // extendedRouting.
        firmware = &addDriverControl(*card, adapter, MIXERCONTROL_CONTROLTYPE_UNSIGNED, 1000, "Firmware Rev");
        setValues(*firmware, {firmwareRevision});
        fast = &addDriverControl(*card, adapter, MIXERCONTROL_CONTROLTYPE_CUSTOM,
                                 card::CONTROL_FAST_SHARED_CONTROLS, "Fast");
        slow = &addDriverControl(*card, adapter, MIXERCONTROL_CONTROLTYPE_CUSTOM,
                                 card::CONTROL_SLOW_SHARED_CONTROLS, "Slow");
        // Both blocks start at full size and all zero, so the counter and the flags read as 0
        // until a test writes them.
        fast->value.assign(pollBlockSize, 0);
        slow->value.assign(pollBlockSize, 0);
        restore = &addDriverControl(*card, adapter, MIXERCONTROL_CONTROLTYPE_UNSIGNED,
                                    card::CONTROL_MIXER_RESTORE_SCENE, "Restore");
        // Starts at 1 so that the 0 written by restoreDefaults can be seen.
        setValues(*restore, {1});
        trueLock = &addDriverControl(*card, adapter, MIXERCONTROL_CONTROLTYPE_BOOLEAN, 238, "TrueLock");
        format = &addDriverControl(*card, adapter, MIXERCONTROL_CONTROLTYPE_MUX, 42, "Digital Format",
                                   MIXERCONTROL_CONTROLF_UNIFORM, 2);
        format->itemTexts = {"S/PDIF", "AES/EBU"};
        // One value per item: the first, S/PDIF, is selected, so choosing the second must change
        // both values.
        setValues(*format, {1, 0});

        FakeLine& record = addDestination(*card, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Record 1", "Record 1");
        addControl(*card, record, MIXERCONTROL_CONTROLTYPE_PEAKMETER, "Peak", "Peak");
        FakeLine& play = addSource(record, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, "Play 1", "Play 1");
        addControl(*card, play, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume");
        FakeLine& out = addDestination(*card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out 1", "Out 1");
        addControl(*card, out, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume");
        FakeLine& mix = addSource(out, MIXERLINE_COMPONENTTYPE_SRC_DIGITAL, "Mix 1", "Mix 1");
        addControl(*card, mix, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume");
        FakeLine& monitor = addSource(out, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Mon 1", "Mon 1");
        addControl(*card, monitor, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume");
        addSource(out, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Empty", "Empty"); // no controls: left out
        // Has no controls, so it must not appear in the outputs view.
        addDestination(*card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out 2", "Out 2");
    }

    // The caller's frames must outlive the document, which may still use their views. The tests
    // therefore declare frames first, as locals are destroyed in reverse order.
    std::unique_ptr<CMixerDoc> open(RecordedFrames& frames)
    {
        auto document = std::make_unique<CMixerDoc>(std::make_unique<mixerapi::CMixerAPI>(loader, boxes));
        // Kept in the fixture, since the document is returned even when opening was refused and
        // one test expects just that.
        opened = document->OnOpenMixer({0, 0, 0, CALLBACK_NULL}, frames);
        return document;
    }

    // Counts from the whole call log, so the numbers are totals since the script was made, not
    // since the last check.
    size_t detailCallsOf(const FakeControl& control, const std::string& entry)
    {
        return static_cast<size_t>(std::count_if(driver.script().calls.begin(), driver.script().calls.end(),
                                                 [&](const FakeCall& call) {
                                                     return call.entry == entry &&
                                                            call.id == control.record.dwControlID;
                                                 }));
    }

    bool opened = false;
};

TEST_F(CMixerDocTest, ACardGetsItsViewsAndEachLineGoesToItsView)
{
    // Model 8 with firmware 7 stays just below the revision that turns extended routing on, so the
    // play-mix source is still listed.
    makeCard(8, 7);
    RecordedFrames frames;
    auto document = open(frames);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(document->extendedRouting());
    EXPECT_EQ(frames.titles.size(), 3u);
    EXPECT_EQ(frames.titles[0], "Orva Test - Adapter");
    EXPECT_EQ(frames.titles[1], "Orva Test - Record/Play");
    EXPECT_EQ(frames.titles[2], "Orva Test - Outputs");
    using Lines = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(frames.views[0].lines, (Lines{{"Adapter", false}}));
    EXPECT_EQ(frames.views[1].lines, (Lines{{"Record 1", false}, {"Play 1", true}}));
    // An output without controls gets no strip; sources without controls are left out.
    EXPECT_EQ(frames.views[2].lines, (Lines{{"Out 1", false}, {"Mix 1", true}, {"Mon 1", true}}));
    EXPECT_EQ(document->recordDestinations(), 1);
    EXPECT_FALSE(frames.extraWidth[2]);
}

TEST_F(CMixerDocTest, ADigitalDestinationsSourcesGoToTheirViewsWithOrWithoutItsModule)
{
    using Lines = std::vector<std::pair<std::string, bool>>;
    // The first round has device id 0, meaning no module, and the second has an ADAT module. The
    // sources must end up in the same views both times.
    for (const DWORD deviceId : {DWORD{0}, DWORD{card::olink_ids::olAdat}})
    {
        // Clears the previous round's card, as open takes device 0 and would otherwise find that
        // one again.
        driver.script().reset();
        makeCard(8, 7);
        FakeLine& olink = addDestination(*card, MIXERLINE_COMPONENTTYPE_DST_DIGITAL, "OLink", "OLink");
        setValues(addDriverControl(*card, olink, MIXERCONTROL_CONTROLTYPE_UNSIGNED,
                                   card::CONTROL_OL1_DEVICEID, "Device ID"),
                  {deviceId});
        addDriverControl(*card, olink, MIXERCONTROL_CONTROLTYPE_UNSIGNED, card::CONTROL_OL2_DEVICEID,
                         "Device ID");
        // The source's component type decides its view, not its destination: a wave-out source
        // goes to record/play and a digital one to outputs.
        FakeLine& play = addSource(olink, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, "Play 2", "Play 2");
        addControl(*card, play, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume");
        FakeLine& mix = addSource(olink, MIXERLINE_COMPONENTTYPE_SRC_DIGITAL, "Mix 2", "Mix 2");
        addControl(*card, mix, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume");

        RecordedFrames frames;
        auto document = open(frames);
        ASSERT_TRUE(opened) << deviceId;
        EXPECT_EQ(document->hasView(views::olink), deviceId != 0);
        if (deviceId != 0)
        {
            // The view shows the destination alone; its two sources are listed elsewhere.
            EXPECT_EQ(frames.views[views::olink].lines, (Lines{{"OLink", false}}));
        }
        EXPECT_EQ(frames.views[views::recordPlay].lines,
                  (Lines{{"Record 1", false}, {"Play 1", true}, {"Play 2", true}}))
            << deviceId;
        EXPECT_EQ(frames.views[views::outputs].lines,
                  (Lines{{"Out 1", false}, {"Mix 1", true}, {"Mon 1", true}, {"Mix 2", true}}))
            << deviceId;
    }
}

TEST_F(CMixerDocTest, ExtendedRoutingFollowsModelAndFirmware)
{
    struct Case
    {
        WORD pid;
        DWORD firmware;
        bool extended;
    };
    // Model 8 is tried on both sides of its limit, at 7 and 8. Model 11 is extended even with
    // revision 0, and model 6 is not even with 9.
    for (const Case& c :
         {Case{8, 7, false}, Case{8, 8, true}, Case{10, 0x108, true}, Case{11, 0, true}, Case{6, 9, false}})
    {
        driver.script().reset();
        makeCard(c.pid, c.firmware);
        RecordedFrames frames;
        auto document = open(frames);
        ASSERT_TRUE(opened);
        EXPECT_EQ(document->extendedRouting(), c.extended) << c.pid << " firmware " << c.firmware;
        EXPECT_EQ(frames.extraWidth[2], c.extended);
        // Under extended routing the play-mix sources of an output are not shown.
        EXPECT_EQ(frames.views[2].lines.size(), c.extended ? 2u : 3u);
    }
}

TEST_F(CMixerDocTest, AProductIdOf14IsRefused)
{
    makeCard(14, 0);
    RecordedFrames frames;
    auto document = open(frames);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(frames.titles.empty());
    // The refusal comes from the capabilities alone, before the device is opened, so nothing has
    // to be closed again.
    EXPECT_EQ(driver.script().callsOf("Open"), 0u);
}

TEST_F(CMixerDocTest, ThePollReadsTheSlowBlockFirstThenWhenTheCounterHasMovedOn)
{
    makeCard(2, 0);
    RecordedFrames frames;
    auto document = open(frames);
    ASSERT_TRUE(opened);
    // The counter is the first 8 bytes of either block, copied in because the block is held as
    // bytes.
    const auto setCounter = [](FakeControl& control, uint64_t counter)
    { std::memcpy(control.value.data(), &counter, sizeof counter); };
    setCounter(*slow, 1000);
    ASSERT_TRUE(document->OnTimer());
    // A total of 1 also shows that opening the document reads no slow block by itself.
    EXPECT_EQ(detailCallsOf(*slow, "GetControlDetails"), 1u);
    // Not far enough from the first reading for another slow read: the fast block is read here and
    // again at the next tick.
    setCounter(*fast, 2'000'000);
    ASSERT_TRUE(document->OnTimer());
    EXPECT_EQ(detailCallsOf(*fast, "GetControlDetails"), 1u);
    // Now 2,500,001 beyond the slow block's 1000, which is over the interval. The request takes
    // effect one tick later, hence two timer calls.
    setCounter(*fast, 2'501'001);
    ASSERT_TRUE(document->OnTimer()); // fast, and asks for a slow one next
    ASSERT_TRUE(document->OnTimer());
    EXPECT_EQ(detailCallsOf(*fast, "GetControlDetails"), 2u);
    EXPECT_EQ(detailCallsOf(*slow, "GetControlDetails"), 2u);

    // A failed read stops the poll and tells the caller the driver is gone.
    driver.script().failures["GetControlDetails"] = MMSYSERR_NODRIVER;
    EXPECT_FALSE(document->OnTimer());
    // The document closes itself on the failure. The next tick has nothing to poll and reports
    // success, so the caller hears of the loss once.
    EXPECT_FALSE(document->isOpened());
    EXPECT_TRUE(document->OnTimer()); // no longer polling
}

TEST_F(CMixerDocTest, CommandsWriteTheAdapterLinesControls)
{
    makeCard(6, 0);
    RecordedFrames frames;
    auto document = open(frames);
    ASSERT_TRUE(opened);

    ASSERT_TRUE(document->runCommand(*cardCommandFor(260)));
    EXPECT_EQ(valuesOf(*trueLock), (std::vector<DWORD>{1}));
    // Command 271 is base 270 plus 1, the second format. The first value has to be cleared as
    // well, since a selection has one value per item.
    ASSERT_TRUE(document->runCommand(*cardCommandFor(271)));
    EXPECT_EQ(valuesOf(*format)[0], 0u);
    EXPECT_EQ(valuesOf(*format)[1], 1u);
    ASSERT_TRUE(document->restoreDefaults());
    EXPECT_EQ(valuesOf(*restore), (std::vector<DWORD>{0}));

    // Asked after the commands, so the check marks must follow the new values: 271 is checked and
    // 270 no longer is.
    const auto checked = document->checkedMenuItems();
    EXPECT_NE(std::find(checked.begin(), checked.end(), 260), checked.end());
    EXPECT_NE(std::find(checked.begin(), checked.end(), 271), checked.end());
    EXPECT_EQ(std::find(checked.begin(), checked.end(), 270), checked.end());

    // A command whose control the card lacks writes nothing.
    const size_t writes = driver.script().callsOf("SetControlDetails");
    // No LTC output control was scripted for this card. Comparing the write count shows that the
    // command fails before it reaches the driver.
    EXPECT_FALSE(document->runCommand(*cardCommandFor(330)));
    EXPECT_EQ(driver.script().callsOf("SetControlDetails"), writes);
}

} // namespace
} // namespace orva::legacy
