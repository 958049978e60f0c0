/*
 * Tests the output strips together with real input and play sections, against the fixture's
 * device, which logs writes and counts reads. Most cases build the three sections, clear the log,
 * act as the user or deliver a block, and then compare the logged writes or the state of the
 * controls. The block's flag separates fast polls, which only move meters, from slow ones that
 * read the card back. Modifier keys and mouse buttons are set with hold, which stays in force
 * until it is called again.
 */
#include "SectionFixture.h"
#include "orva/panels/strips/MonitorSourceInputs.h"
#include "orva/panels/strips/MonitorSourceOutputs.h"
#include "orva/panels/strips/MonitorSourcePlay.h"

namespace orva
{

using namespace orva::card;
namespace
{

using Write = std::tuple<int, int, int, int, int32_t>;
using Writes = std::vector<Write>;

// The sections are declared with outputs last, so it is destroyed first, while the sections it
// points to still exist.
class OutputSectionTest : public SectionFixture
{
protected:
    // The card has to be set up before the sections, which read its ids and channel count in their
    // constructors. The log is cleared just before the outputs are made, so it then holds only
    // what their constructor wrote.
    void build(uint16_t deviceId = device_ids::tesselE, int strips = 8, uint16_t unitId = 0)
    {
        card(deviceId, strips, unitId);
        inputs = std::make_unique<MonitorSourceInputs>(api, 0);
        plays = std::make_unique<MonitorSourcePlay>(api, 0);
        device.clearLog();
        outputs = std::make_unique<MonitorSourceOutputs>(api, 0, inputs.get(), plays.get());
    }

    // The synchronous notification runs the slider listener before setValue returns, so a test can
    // look at the writes straight away.
    void moveFader(int strip, double db) { outputs->fader(strip).setValue(db, juce::sendNotificationSync); }

    std::unique_ptr<MonitorSourceInputs> inputs;
    std::unique_ptr<MonitorSourcePlay> plays;
    std::unique_ptr<MonitorSourceOutputs> outputs;
};

// Creation writes one overload clear for each output and nothing else; volumes and mutes on the
// card stay as they are. On a Tessel-e without a unit there are no analog pairs, so pair 1 is
// called "Digital Out 2".
TEST_F(OutputSectionTest, CreationClearsOverloadsAndSelectsPairZero)
{
    build(device_ids::tesselE, 4);
    Writes expected;
    for (int i = 0; i < 4; ++i)
        expected.emplace_back(LINE_OUT_1 + i, LINE_NO_SOURCE, CONTROL_OVERLOAD, 0, 0);
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(outputs->getWidth(), 48 * 4 + 3);
    EXPECT_EQ(outputs->getHeight(), 248);
    EXPECT_EQ(outputs->selectedPair(), 0);
    EXPECT_TRUE(outputs->selectButton(0).getToggleState());
    EXPECT_TRUE(outputs->fader(1).isHighlighted());
    EXPECT_FALSE(outputs->fader(2).isHighlighted());
    EXPECT_TRUE(outputs->isReady());
    EXPECT_EQ(outputs->meter(0).law().segmentCount(), 66);
    EXPECT_EQ(outputs->selectButton(1).getButtonText(), "Digital Out 2");
}

// Touching a fader of another pair selects that pair. Strip 4 belongs to pair 4 / 2 = 2, whose
// first line is LINE_OUT_5, and both send sections must follow.
TEST_F(OutputSectionTest, FaderFiveSelectsPairTwoForTheInputsAndPlays)
{
    build(device_ids::tesselE, 8);
    device.clearLog();
    moveFader(4, -69.5);
    EXPECT_EQ(outputs->selectedPair(), 2);
    EXPECT_TRUE(outputs->selectButton(2).getToggleState());
    EXPECT_FALSE(outputs->selectButton(0).getToggleState());
    EXPECT_TRUE(outputs->fader(5).isHighlighted());
    EXPECT_FALSE(outputs->fader(0).isHighlighted());
    EXPECT_EQ(inputs->selectedOutputLine(), LINE_OUT_5);
    EXPECT_EQ(plays->selectedOutputLine(), LINE_OUT_5);
    // Linked: the partner follows.
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_5, LINE_NO_SOURCE, CONTROL_VOLUME, 0, -695},
                                {LINE_OUT_6, LINE_NO_SOURCE, CONTROL_VOLUME, 0, -695}}));
    EXPECT_EQ(outputs->levelDisplay(5).getButtonText(), "-69.5");

    device.clearLog();
    // The input strip is number 6, but its sends go to the selected output pair. The first two
    // writes are its left and right volumes.
    inputs->fader(6).setValue(-10.0, juce::sendNotificationSync);
    EXPECT_EQ(std::get<0>(writes()[0]), LINE_OUT_5);
    EXPECT_EQ(std::get<0>(writes()[1]), LINE_OUT_6);
}

TEST_F(OutputSectionTest, FaderAtTheBottomWritesMinus720AndShowsOff)
{
    build(device_ids::tesselE, 4);
    // Links start switched on, so pair 0 is unlinked to have the move write one strip only.
    outputs->buttonClicked(&outputs->linkButton(0));
    device.clearLog();
    moveFader(0, -72.0);
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_1, LINE_NO_SOURCE, CONTROL_VOLUME, 0, -720}}));
    EXPECT_EQ(outputs->levelDisplay(0).getButtonText(), "off");

    device.clearLog();
    hold(juce::ModifierKeys::ctrlModifier);
    moveFader(1, -3.0);
    // One write for strip 1 and one for each of the other three. Strip 0 is written once, by the
    // Ctrl loop, because its pair is no longer linked.
    EXPECT_EQ(writes().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(outputs->fader(i).getValue(), -3.0);
}

TEST_F(OutputSectionTest, MuteAndLinkSelectTheirPairFirst)
{
    build(device_ids::tesselE, 8);
    device.clearLog();
    outputs->buttonClicked(&outputs->mute(7));
    EXPECT_EQ(outputs->selectedPair(), 3);
    EXPECT_TRUE(outputs->mute(7).getToggleState());
    EXPECT_TRUE(outputs->mute(6).getToggleState());
    // The clicked strip is written first and its linked partner second, hence LINE_OUT_8 before
    // LINE_OUT_7.
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_8, LINE_NO_SOURCE, CONTROL_MUTE, 0, 1},
                                {LINE_OUT_7, LINE_NO_SOURCE, CONTROL_MUTE, 0, 1}}));

    outputs->buttonClicked(&outputs->linkButton(1));
    EXPECT_EQ(outputs->selectedPair(), 1);
    EXPECT_FALSE(outputs->isLinked(1));

    // Clicking the selected pair's button keeps it on.
    outputs->buttonClicked(&outputs->selectButton(1));
    EXPECT_TRUE(outputs->selectButton(1).getToggleState());
    EXPECT_EQ(inputs->selectedOutputLine(), LINE_OUT_3);

    // Selecting writes nothing; the sections' next writes go to the new pair.
    device.clearLog();
    outputs->buttonClicked(&outputs->selectButton(3));
    EXPECT_TRUE(writes().empty());
    EXPECT_FALSE(outputs->selectButton(1).getToggleState());
    EXPECT_EQ(plays->selectedOutputLine(), LINE_OUT_7);
    // The play section's mute writes both lines of the pair, left before right.
    plays->buttonClicked(&plays->mute(0));
    EXPECT_EQ(std::get<0>(writes().front()), LINE_OUT_7);
    EXPECT_EQ(std::get<0>(writes()[1]), LINE_OUT_8);
}

// Checks which strips are written, and in what order, for a plain, a Shift and a Ctrl action. Pair
// 1 is unlinked so that the partner is written only because of the modifier.
TEST_F(OutputSectionTest, ShiftAndCtrlWidenTheSectionsOwnWrites)
{
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    enum class Action
    {
        fader,
        mute
    };
    // Pair 1 (strips 2 and 3) is unlinked; the strips each action writes, in order.
    const struct
    {
        Action action;
        int modifiers;
        std::vector<int> strips;
    } cases[] = {
        {Action::fader, 0, {2}},
        {Action::fader, shift, {2, 3}},
        {Action::fader, ctrl, {2, 0, 1, 3, 4, 5, 6, 7}},
        {Action::mute, 0, {2}},
        {Action::mute, shift, {2, 3}},
        {Action::mute, ctrl, {2, 0, 1, 3, 4, 5, 6, 7}},
    };
    build(device_ids::tesselE, 8);
    outputs->buttonClicked(&outputs->linkButton(1));
    ASSERT_FALSE(outputs->isLinked(1));
    ASSERT_TRUE(outputs->isLinked(0));
    for (const auto& c : cases)
    {
        device.clearLog();
        hold(c.modifiers);
        const uint16_t control = c.action == Action::fader ? CONTROL_VOLUME : CONTROL_MUTE;
        // Read before the action, since the click changes the button; the expected value is the
        // opposite of what it shows now.
        const bool muted = !outputs->mute(2).getToggleState();
        // A JUCE slider does not notify when set to the value it already has, so each case needs a
        // new target. From 0 the three fader cases go to -20, -30 and -20.
        if (c.action == Action::fader)
            moveFader(2, outputs->fader(2).getValue() == -20.0 ? -30.0 : -20.0);
        else
            outputs->buttonClicked(&outputs->mute(2));
        const int32_t value =
            c.action == Action::fader ? int32_t(outputs->fader(2).getValue() * 10) : (muted ? 1 : 0);
        Writes expected;
        for (int strip : c.strips)
            expected.emplace_back(lineOut(strip), LINE_NO_SOURCE, control, 0, value);
        EXPECT_EQ(writes(), expected) << int(c.action) << " modifiers " << c.modifiers;
        hold(0);
    }
}

// The first click turns pair 2 off and takes all pairs with it; the click on pair 0 then turns all
// of them on again. A version that flipped each pair separately would pass here too, as all pairs
// start out linked.
TEST_F(OutputSectionTest, CtrlOnALinkSetsEveryPairToItsNewState)
{
    build(device_ids::tesselE, 8);
    device.clearLog();
    hold(juce::ModifierKeys::ctrlModifier);
    outputs->buttonClicked(&outputs->linkButton(2)); // unlinks pair 2, and with Ctrl every pair
    for (int p = 0; p < 4; ++p)
        EXPECT_FALSE(outputs->isLinked(p)) << p;
    EXPECT_EQ(outputs->selectedPair(), 2);
    outputs->buttonClicked(&outputs->linkButton(0));
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(outputs->isLinked(p)) << p;
    EXPECT_TRUE(writes().empty()); // links live in the mixer, not on the card
}

// Sends the same overload in a fast and then a slow block. The fast one must neither read nor
// write nor count the overload; the slow one clears it on the card and shows the volumes.
TEST_F(OutputSectionTest, SlowPollShowsVolumesAndClearsOverloads)
{
    build(device_ids::tesselE, 4);
    // Volumes are signed tenths of a dB in an unsigned word, so -120 stands for -12.0 dB.
    device.setValue(0, lineControl(LINE_OUT_2, CONTROL_VOLUME), static_cast<uint32_t>(-120));
    device.setValue(0, lineControl(LINE_OUT_3, CONTROL_MUTE), 1);
    device.clearLog();

    SharedControlsBlock fast = block(false);
    fast.setOutputOverload(1, 1);
    outputs->updateFromBlock(fast);
    EXPECT_EQ(getRequests(), 0u);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(outputs->meter(1).overloadCount(), 0);

    SharedControlsBlock slow = block(true);
    slow.setOutputOverload(1, 1);
    outputs->updateFromBlock(slow);
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_2, LINE_NO_SOURCE, CONTROL_OVERLOAD, 0, 0}}));
    EXPECT_EQ(outputs->meter(1).overloadCount(), 1);
    // The first read shows even a volume of 0.
    EXPECT_EQ(outputs->levelDisplay(0).getButtonText(), "0.0");
    EXPECT_EQ(outputs->levelDisplay(1).getButtonText(), "-12.0");
    EXPECT_EQ(outputs->fader(1).getValue(), -12.0);
    EXPECT_TRUE(outputs->mute(2).getToggleState());
    outputs->updateFromBlock(slow);
    EXPECT_EQ(outputs->meter(1).overloadCount(), 2); // one per slow poll while it stays set
}

// After a user's write the display shows the requested value at once, and the next slow poll
// replaces it with the card's own, whether the write was taken, refused or altered.
TEST_F(OutputSectionTest, NextSlowPollShowsTheCardsVolumeAfterAWrite)
{
    // One strip per pair, so that each write has its own outcome.
    const struct
    {
        int strip;
        bool refused;
        std::optional<int32_t> cardMakesIt;
        double faderDb;
        const char* level;
    } cases[] = {
        {0, false, std::nullopt, -43.5, "-43.5"}, // taken
        {2, true, std::nullopt, 0.0, "0.0"},      // refused (a mixer lock): the card stays at unity
        {4, false, -300, -30.0, "-30.0"},         // changed by the card
    };
    build(device_ids::tesselE, 8);
    for (int i = 0; i < 8; ++i)
        device.setValue(0, lineControl(lineOut(i), CONTROL_VOLUME), 0);
    // This poll makes the section remember a volume of 0 for each strip. The refused case depends
    // on it: the card still reads 0 afterwards, so the fader returns only because the write
    // dropped the remembered value.
    outputs->updateFromBlock(block(true));

    for (const auto& c : cases)
    {
        const ControlAddress volume = lineControl(lineOut(c.strip), CONTROL_VOLUME);
        if (c.refused)
            device.refuseSet(0, volume);
        moveFader(c.strip, -43.5);
        // Checked before the poll: even the refused move shows -43.5 for now.
        EXPECT_EQ(outputs->levelDisplay(c.strip).getButtonText(), "-43.5");
        if (c.cardMakesIt)
            device.setValue(0, volume, static_cast<uint32_t>(*c.cardMakesIt));
    }
    outputs->updateFromBlock(block(true));
    for (const auto& c : cases)
    {
        EXPECT_EQ(outputs->levelDisplay(c.strip).getButtonText().toStdString(), c.level)
            << "strip " << c.strip;
        EXPECT_EQ(outputs->fader(c.strip).getValue(), c.faderDb) << "strip " << c.strip;
    }
}

// While a mouse button is down, a slow poll must not read volumes or mutes, or it would pull a
// fader from under the user's hand. Once the button is up, the same block brings the fader to the
// card's -20.0.
TEST_F(OutputSectionTest, HeldMouseButtonKeepsThePollOffTheFaders)
{
    build(device_ids::tesselE, 4);
    device.setValue(0, lineControl(LINE_OUT_1, CONTROL_VOLUME), static_cast<uint32_t>(-200));
    hold(juce::ModifierKeys::leftButtonModifier);
    device.clearLog();
    SharedControlsBlock slow = block(true);
    slow.setOutputMeter(0, 501187);
    outputs->updateFromBlock(slow);
    EXPECT_EQ(getRequests(), 0u);
    EXPECT_EQ(outputs->fader(0).getValue(), 0.0);
    EXPECT_EQ(outputs->meter(0).law().topDark(), 0); // meters still move

    hold(0);
    outputs->updateFromBlock(slow);
    EXPECT_EQ(outputs->fader(0).getValue(), -20.0);
}

// With 32 strips there are 16 pairs, enough to see both sides of the border. A zephra16 unit makes
// pairs 0 to 7 analog, and pair 8 becomes the first digital one.
TEST_F(OutputSectionTest, LabelsFollowTheUnitBehindTheCard)
{
    build(device_ids::tesselE, 32);
    EXPECT_EQ(outputs->selectButton(0).getButtonText(), "Digital Out 1");
    SharedControlsBlock slow = block(true);
    slow.setZephraDeviceId(unit_ids::zephra16);
    outputs->updateFromBlock(slow);
    EXPECT_EQ(outputs->selectButton(0).getButtonText(), "1  AOut  2");
    EXPECT_EQ(outputs->selectButton(7).getButtonText(), "15  AOut  16");
    EXPECT_EQ(outputs->selectButton(8).getButtonText(), "Digital Out 1");
    EXPECT_EQ(outputs->selectButton(8).getTooltip(),
              "Digital Out 1 Left+Right\n\nClick to select current output.");
}

TEST_F(OutputSectionTest, InputLabelsFollowTheUnitToo)
{
    build(device_ids::tesselE, 16);
    SharedControlsBlock slow = block(true);
    inputs->updateFromBlock(slow);
    EXPECT_EQ(inputs->nameButton(0).getButtonText(), "DI1L");
    // With this unit only the short name on the button turns analog. The tooltip is built from the
    // long name, which stays digital, and keeps the lock legend.
    slow.setZephraDeviceId(unit_ids::zephraN);
    inputs->updateFromBlock(slow);
    EXPECT_EQ(inputs->nameButton(0).getButtonText(), "AIn1");
    EXPECT_EQ(inputs->nameButton(0).getTooltip(),
              "Digital In 1 Left\n\nGreen: Digital Input Locked\nRed: Digital Input Unlocked");
}

} // namespace
} // namespace orva
