/*
 * Runs the volume and mute actions against fake mixers and reads the resulting control values.
 * Each action opens the mixer with the given index, goes through the lines whose bits are set in
 * the mask, and closes and unloads again. Bit n stands for line id n, so 0b0111 selects ids 0 to
 * 2. The result tells whether the mixer could be opened, not whether every line was changed.
 */
#include "orva/tray/HotKeyActions.h"

#include "TrayFixture.h"

namespace
{

using namespace orva::tray;
using namespace orva::tray::testing;

using HotKeyActionsTest = TrayFixture;

// Three kinds of control take the same step in their own scale. The third has a range of 0 to 254
// and counts attenuation, so Down raises it from 79 to 182 and Max sets it to its minimum, 0. The
// signed fader goes from 0 to -1 and then to its maximum, 120.
TEST_F(HotKeyActionsTest, EachSelectedLineStepsByTheLawOfItsControl)
{
    FakeDevice& card = addCard();
    FakeControl& volume = addVolume(card, addOutput(card, 0), 100);
    FakeControl& signedFader = addFader(card, addOutput(card, 1), -960, 120, 0);
    FakeControl& attenuation = addFader(card, addOutput(card, 2), 0, 254, 79);
    FakeControl& unselected = addVolume(card, addOutput(card, 3), 100);
    CMixer& binding = makeMixer();

    EXPECT_EQ(runVolumeStep(binding, 0, 0b0111, VolumeDirection::Down), ActionResult::Done);
    EXPECT_EQ(valuesOf(volume).at(0), 66u);
    EXPECT_EQ(signedValue(signedFader), -1);
    EXPECT_EQ(signedValue(attenuation), 182);
    EXPECT_EQ(valuesOf(unselected).at(0), 100u);

    EXPECT_EQ(runVolumeStep(binding, 0, 0b0111, VolumeDirection::Max), ActionResult::Done);
    EXPECT_EQ(valuesOf(volume).at(0), 65535u);
    EXPECT_EQ(signedValue(signedFader), 120);
    EXPECT_EQ(signedValue(attenuation), 0);
}

TEST_F(HotKeyActionsTest, TheVolumeControlIsPreferredOverTheFader)
{
    FakeDevice& card = addCard();
    FakeLine& line = addOutput(card, 0);
    // The fader is added first, so the volume control must be picked by its type and not by its
    // place in the list.
    FakeControl& fader = addFader(card, line, -960, 120, 0);
    FakeControl& volume = addVolume(card, line, 0);
    EXPECT_EQ(runVolumeStep(makeMixer(), 0, 0b1, VolumeDirection::Up), ActionResult::Done);
    // A step up from silence must still move: 0 becomes 2.
    EXPECT_EQ(valuesOf(volume).at(0), 2u);
    EXPECT_EQ(signedValue(fader), 0);
}

// Lines before the gap keep their change and lines after it are not reached, so the third stays at
// 0 although its bit is set. The action still reports Done, and the cleanup still happens.
TEST_F(HotKeyActionsTest, ALineWithoutAControlEndsTheActionAndTheMixerIsClosedAndUnloaded)
{
    FakeDevice& card = addCard();
    FakeControl& first = addVolume(card, addOutput(card, 0), 0);
    addMute(card, addOutput(card, 1), 0); // neither volume nor fader
    FakeControl& third = addVolume(card, addOutput(card, 2), 0);
    CMixer& binding = makeMixer();

    EXPECT_EQ(runVolumeStep(binding, 0, 0b0111, VolumeDirection::Up), ActionResult::Done);
    EXPECT_EQ(valuesOf(first).at(0), 2u);
    EXPECT_EQ(valuesOf(third).at(0), 0u);
    EXPECT_TRUE(script().openMixers.empty());
    EXPECT_EQ(loader.loadedNow, 0);
}

TEST_F(HotKeyActionsTest, AFailedWriteStopsAtThatLine)
{
    FakeDevice& card = addCard();
    FakeControl& first = addVolume(card, addOutput(card, 0), 0);
    CMixer& binding = makeMixer();
    // Reading still works, so the action gets as far as its first write. The count of one below
    // shows that the failed write is not tried again.
    script().failures["SetControlDetails"] = MMSYSERR_ERROR;
    EXPECT_EQ(runVolumeStep(binding, 0, 0b0011, VolumeDirection::Up), ActionResult::Done);
    EXPECT_EQ(valuesOf(first).at(0), 0u);
    EXPECT_EQ(script().callsOf("SetControlDetails"), 1u);
    EXPECT_TRUE(script().openMixers.empty());
}

TEST_F(HotKeyActionsTest, MuteGivesEverySelectedLineTheOppositeOfTheFirst)
{
    FakeDevice& card = addCard();
    FakeControl& line1 = addMute(card, addOutput(card, 0), 1);
    FakeControl& line2 = addMute(card, addOutput(card, 1), 0);
    FakeControl& line3 = addMute(card, addOutput(card, 2), 1);
    CMixer& binding = makeMixer();

    // The first line reads 1, so both selected lines are given 0, including the second, which had
    // that value already. The third is not in the mask and keeps its 1. In the next call the first
    // line reads 0, so all three get 1.
    EXPECT_EQ(runMuteToggle(binding, 0, 0b011), ActionResult::Done);
    EXPECT_EQ(valuesOf(line1).at(0), 0u);
    EXPECT_EQ(valuesOf(line2).at(0), 0u);
    EXPECT_EQ(valuesOf(line3).at(0), 1u);

    EXPECT_EQ(runMuteToggle(binding, 0, 0b111), ActionResult::Done);
    EXPECT_EQ(valuesOf(line1).at(0), 1u);
    EXPECT_EQ(valuesOf(line2).at(0), 1u);
    EXPECT_EQ(valuesOf(line3).at(0), 1u);
    // Only the first line is read.
    EXPECT_EQ(script().callsOf("GetControlDetails"), 2u);
}

TEST_F(HotKeyActionsTest, AMixerThatIsNoLongerThereTouchesNothing)
{
    FakeDevice& card = addCard();
    FakeControl& volume = addVolume(card, addOutput(card, 0), 100);
    CMixer& binding = makeMixer();
    // Index 3 lies beyond the single card. The failed open must still unload the library, or the
    // load count below would not be 0.
    EXPECT_EQ(runVolumeStep(binding, 3, 0b1, VolumeDirection::Up), ActionResult::MixerNotOpened);
    EXPECT_EQ(runMuteToggle(binding, 3, 0b1), ActionResult::MixerNotOpened);
    EXPECT_EQ(valuesOf(volume).at(0), 100u);
    EXPECT_EQ(loader.loadedNow, 0);
    // The next action on a present mixer works as before.
    EXPECT_EQ(runVolumeStep(binding, 0, 0b1, VolumeDirection::Up), ActionResult::Done);
    EXPECT_EQ(valuesOf(volume).at(0), 165u);
}

} // namespace
