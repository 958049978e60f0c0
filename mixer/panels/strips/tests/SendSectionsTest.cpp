/*
 * Drives the record and playback strip sections against a scripted card and compares what they
 * show with the requests they send to it. A test scripts the card's answers, builds a section,
 * clears the request log, then acts through a slider, a click or a status block. User actions
 * write at once, while card state is read back only when a slow block, one with status fields,
 * arrives; fast blocks feed the meters. Strip n stands for pair n / 2, channel n & 1, and send
 * levels are tenths of a dB, with -960 for off. Order matters: values that a section reads at
 * creation must be scripted before it is built, and modifier keys must be held before the action.
 */
#include "SectionFixture.h"
#include "orva/panels/strips/MonitorSourceInputs.h"
#include "orva/panels/strips/MonitorSourcePlay.h"

#include <juce_data_structures/juce_data_structures.h>

namespace orva
{

using namespace orva::card;
namespace
{

using Write = std::tuple<int, int, int, int, int32_t>;
using Writes = std::vector<Write>;

constexpr int shift = juce::ModifierKeys::shiftModifier;

// Where a control sits in its section, whatever component holds it there.
juce::Rectangle<int> boundsIn(const juce::Component& section, const juce::Component& control)
{
    // getLocalArea converts through all parents in between, so the result holds for nested
    // controls too. getBounds() would be relative to the direct parent only.
    return section.getLocalArea(&control, control.getLocalBounds());
}
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;

// Fixture for the record strips. Its sections start with an empty log, so writes(), reads() and
// getRequests() hold only what the test itself caused.
class InputSectionTest : public SectionFixture
{
protected:
    std::unique_ptr<MonitorSourceInputs> build(uint16_t deviceId = device_ids::tesselE, int strips = 8,
                                               uint16_t unitId = 0)
    {
        // The card must be open and scripted before the section exists, because the constructor
        // already queries it.
        card(deviceId, strips, unitId);
        auto section = std::make_unique<MonitorSourceInputs>(api, 0);
        // Drops the requests made while opening and building. A test that counts creation reads
        // therefore can't use build().
        device.clearLog();
        return section;
    }

    static void moveFader(SendStripSection& s, int strip, double db)
    {
        // A synchronous notification runs the section's listener before setValue returns, so the
        // writes are in the log on the next line without a message loop. A slider that already has
        // the value notifies nobody and writes nothing.
        s.fader(strip).setValue(db, juce::sendNotificationSync);
    }
    static void movePan(SendStripSection& s, int strip, int pan)
    {
        s.pan(strip).setValue(pan, juce::sendNotificationSync);
    }
};

TEST_F(InputSectionTest, BuildsItsStripsAndSize)
{
    auto inputs = build(device_ids::tesselE, 8);
    EXPECT_EQ(inputs->stripCount(), 8);
    // Strips are 48 pixels wide, so strip n starts at 48 * n: 96 for strip 2, 144 for strip 3, 336
    // for strip 7. The section adds 7 pixels to the strips, 391 in all for 8.
    EXPECT_EQ(inputs->getWidth(), 48 * 8 + 7);
    EXPECT_EQ(inputs->getHeight(), 306);
    EXPECT_EQ(inputs->pairIndicator(0).getButtonText(), "Record 01+02");
    EXPECT_EQ(inputs->pairIndicator(3).getButtonText(), "Record 07+08");
    EXPECT_EQ(boundsIn(*inputs, inputs->mute(2)), juce::Rectangle<int>(96 + 4, 262, 33, 18));
    EXPECT_EQ(boundsIn(*inputs, inputs->mute(3)), juce::Rectangle<int>(144 + 14, 262, 33, 18));
    // The link button straddles the border at 144 between strips 2 and 3. It covers x 134 to 156,
    // between mute 2, which ends at 132, and mute 3, which starts at 158.
    EXPECT_EQ(boundsIn(*inputs, inputs->linkButton(1)), juce::Rectangle<int>(144 - 10, 262, 23, 18));
    EXPECT_EQ(boundsIn(*inputs, inputs->pan(0)), juce::Rectangle<int>(11, 27, 33, 36));
    EXPECT_EQ(inputs->meter(5)->law().segmentCount(), 66);
    EXPECT_EQ(boundsIn(*inputs, *inputs->meter(5)), juce::Rectangle<int>(240 + 6, 103, 14, 136));
    EXPECT_EQ(boundsIn(*inputs, inputs->nameButton(7)), juce::Rectangle<int>(336 + 6, 6, 42, 20));
    EXPECT_EQ(boundsIn(*inputs, inputs->fader(7)), juce::Rectangle<int>(336 + 24, 84, 24, 177));
    // Pairs are linked from creation, which is why a test that needs independent strips clicks the
    // link button first.
    EXPECT_TRUE(inputs->isLinked(0));
}

TEST_F(InputSectionTest, FaderWritesBothSendsOfItsPairAndItsLinkedPartner)
{
    auto inputs = build();
    // Each strip has one send to the left and one to the right output of the selected pair. With
    // the pan centred both get the fader level, and -10.0 dB goes out as -100.
    moveFader(*inputs, 2, -10.0);
    // Strip 2 is record pair 1, channel 0; the linked partner 3 is channel 1.
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_1, LINE_SRC_RECORD_1, CONTROL_VOLUME, 0, -100},
                                {LINE_OUT_2, LINE_SRC_RECORD_1, CONTROL_VOLUME, 0, -100},
                                {LINE_OUT_1, LINE_SRC_RECORD_1, CONTROL_VOLUME, 1, -100},
                                {LINE_OUT_2, LINE_SRC_RECORD_1, CONTROL_VOLUME, 1, -100}}));
    EXPECT_EQ(inputs->fader(3).getValue(), -10.0);
    EXPECT_EQ(inputs->levelDisplay(2).getButtonText(), "-10.0");
    EXPECT_EQ(inputs->levelDisplay(3).getButtonText(), "-10.0");
}

TEST_F(InputSectionTest, UnlinkedFaderMovesAloneUnlessShiftIsHeld)
{
    auto inputs = build();
    // Record pair 1 holds strips 2 and 3. The click is delivered straight to the handler, which
    // toggles the link itself.
    inputs->buttonClicked(&inputs->linkButton(1));
    ASSERT_FALSE(inputs->isLinked(1));
    // Half a dB above the bottom is still an ordinary level: -59.5 dB is written as -595.
    moveFader(*inputs, 2, -59.5);
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_1, LINE_SRC_RECORD_1, CONTROL_VOLUME, 0, -595},
                                {LINE_OUT_2, LINE_SRC_RECORD_1, CONTROL_VOLUME, 0, -595}}));
    // The partner keeps its creation value, so neither its slider nor its sends followed.
    EXPECT_EQ(inputs->fader(3).getValue(), 0.0);

    device.clearLog();
    // Shift links the pair for this move only; the link button stays off. The key stays held until
    // the fixture's TearDown.
    hold(shift);
    // The lowest fader position means silence. It is written as -960, not as -600, and shown as
    // "off".
    moveFader(*inputs, 2, -60.0);
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_1, LINE_SRC_RECORD_1, CONTROL_VOLUME, 0, -960},
                                {LINE_OUT_2, LINE_SRC_RECORD_1, CONTROL_VOLUME, 0, -960},
                                {LINE_OUT_1, LINE_SRC_RECORD_1, CONTROL_VOLUME, 1, -960},
                                {LINE_OUT_2, LINE_SRC_RECORD_1, CONTROL_VOLUME, 1, -960}}));
    EXPECT_EQ(inputs->levelDisplay(3).getButtonText(), "off");
}

TEST_F(InputSectionTest, CtrlMovesEveryFaderOnceInStripOrder)
{
    auto inputs = build(device_ids::tesselE, 8);
    hold(ctrl);
    moveFader(*inputs, 5, 6.0);
    const Writes w = writes();
    ASSERT_EQ(w.size(), 16u); // two sends for each of 8 strips, none twice
    // Own strip, its linked partner, then the others in order.
    const int order[] = {5, 4, 0, 1, 2, 3, 6, 7};
    // Writes come in twos per strip, so w[2 * k] is the left send of the k-th strip moved. For k =
    // 0 that is strip 5: record pair 2, channel 1, value 60 for 6.0 dB.
    for (size_t k = 0; k < 8; ++k)
    {
        const int strip = order[k];
        EXPECT_EQ(w[2 * k], Write(LINE_OUT_1, LINE_SRC_RECORD_0 + strip / 2, CONTROL_VOLUME, strip & 1, 60))
            << k;
        EXPECT_EQ(inputs->fader(strip).getValue(), 6.0);
    }
}

TEST_F(InputSectionTest, PanOnALinkedPairMirrorsThePartner)
{
    auto inputs = build();
    moveFader(*inputs, 0, -10.0);
    moveFader(*inputs, 1, -10.0);
    // Only the pan move below is under test, so the writes of the fader moves are dropped.
    device.clearLog();
    // Pan runs from -128 to 128 and lowers the send on the far side, in a straight line from the
    // fader level down to -960. With the fader at -100 and pan 64, the left send is -100 - 860 *
    // 64 / 128 = -530, and the right one stays at -100.
    movePan(*inputs, 0, 64);
    EXPECT_EQ(inputs->pan(1).getValue(), -64);
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0, -530},
                                {LINE_OUT_2, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0, -100},
                                {LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1, -100},
                                {LINE_OUT_2, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1, -530}}));

    // Ctrl adds nothing for a pan.
    inputs->buttonClicked(&inputs->linkButton(0));
    // The link was clicked before Ctrl is held, because a link click with Ctrl would switch every
    // pair.
    device.clearLog();
    hold(ctrl);
    // Full left takes the whole 860 off the right send: -100 - 860 = -960. Strip 1 is no longer
    // linked, so two writes are all there are.
    movePan(*inputs, 0, -128);
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0, -100},
                                {LINE_OUT_2, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0, -960}}));
}

TEST_F(InputSectionTest, MuteWritesBothDestinationsAndLeavesTheButtonToThePoll)
{
    auto inputs = build();
    // The clicked strip is written first, then its linked partner, here channel 1 before channel
    // 0. Each is muted towards both outputs of the pair.
    inputs->buttonClicked(&inputs->mute(3));
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_1, LINE_SRC_RECORD_1, CONTROL_MUTE, 1, 1},
                                {LINE_OUT_2, LINE_SRC_RECORD_1, CONTROL_MUTE, 1, 1},
                                {LINE_OUT_1, LINE_SRC_RECORD_1, CONTROL_MUTE, 0, 1},
                                {LINE_OUT_2, LINE_SRC_RECORD_1, CONTROL_MUTE, 0, 1}}));
    // The button shows what the card holds, not what was asked for, so it stays off until a slow
    // poll has read the mute back.
    EXPECT_FALSE(inputs->mute(3).getToggleState());

    inputs->updateFromBlock(block(true));
    EXPECT_TRUE(inputs->mute(3).getToggleState());
    EXPECT_TRUE(inputs->mute(2).getToggleState());

    device.clearLog();
    hold(ctrl);
    // The new state is the opposite of what the clicked button shows. Had the poll above not
    // turned it on, this click would mute again instead of unmuting.
    inputs->buttonClicked(&inputs->mute(3)); // unmutes all 8
    EXPECT_EQ(writes().size(), 16u);
    for (const Write& w : writes())
        EXPECT_EQ(std::get<4>(w), 0);
}

TEST_F(InputSectionTest, LinkClickWithCtrlSetsEveryPair)
{
    auto inputs = build(device_ids::tesselE, 8);
    // All four pairs start linked, so one click on pair 2 with Ctrl has to leave all of them
    // unlinked.
    hold(ctrl);
    inputs->buttonClicked(&inputs->linkButton(2));
    for (int p = 0; p < 4; ++p)
    {
        EXPECT_FALSE(inputs->isLinked(p));
        EXPECT_FALSE(inputs->linkButton(p).getToggleState());
    }
    // Links live in the panel alone; the card is not told about them.
    EXPECT_TRUE(writes().empty());
}

TEST_F(InputSectionTest, PollsTheCardOnlyOnSlowBlocks)
{
    auto inputs = build(device_ids::tesselE, 8);
    // This fast block carries a meter value and a source. The meter is taken from it, while the
    // source is left alone.
    SharedControlsBlock fast = block(false);
    fast.setRecordMeter(0, 501187);
    fast.setRecordSource(0, 3);
    inputs->updateFromBlock(fast);
    EXPECT_EQ(getRequests(), 0u);
    EXPECT_EQ(inputs->meter(0)->law().topDark(), 0);
    EXPECT_EQ(inputs->nameButton(0).getButtonText(), ""); // captions wait for the first slow poll

    inputs->updateFromBlock(block(true));
    // A mute and two sends per strip, a format per pair, and the OLink module query that has no
    // answer yet.
    EXPECT_EQ(getRequests(), 8u * 3 + 4 + 1);
    // The caption comes from this new slow block. The source 3 put into the fast one is not
    // carried over.
    EXPECT_EQ(inputs->nameButton(0).getButtonText(), "DI1L");
    EXPECT_EQ(inputs->nameButton(0).getTooltip(),
              "Digital In 1 Left\n\nGreen: Digital Input Locked\nRed: Digital Input Unlocked");
    // The first slow poll shows every strip, even sends at 0 dB.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(inputs->levelDisplay(i).getButtonText(), "0.0") << "strip " << i;
    EXPECT_EQ(inputs->pan(0).getTooltip(), "Center");
    EXPECT_TRUE(writes().empty());
}

TEST_F(InputSectionTest, SlowPollReadsInStripOrder)
{
    auto inputs = build(device_ids::tesselE, 4);
    // Selecting output 3 selects the pair 3 and 4. The mute is read from the first output of the
    // pair only, although a mute click writes both.
    inputs->setSelectedOutputLine(LINE_OUT_3);
    inputs->updateFromBlock(block(true));
    // The vectors are compared in order. The format of a record pair is read after its even strip
    // and before its odd one, unlike in the playback section, where it follows the odd strip.
    const std::vector<ControlAddress> expected = {
        lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), // asked until the driver answers
        pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_MUTE, 0),
        pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0),
        pathControl(LINE_OUT_4, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0),
        lineControl(LINE_RECORD_0, CONTROL_SAMPLE_FORMAT),
        pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_MUTE, 1),
        pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1),
        pathControl(LINE_OUT_4, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1),
        pathControl(LINE_OUT_3, LINE_SRC_RECORD_1, CONTROL_MUTE, 0),
        pathControl(LINE_OUT_3, LINE_SRC_RECORD_1, CONTROL_VOLUME, 0),
        pathControl(LINE_OUT_4, LINE_SRC_RECORD_1, CONTROL_VOLUME, 0),
        lineControl(LINE_RECORD_1, CONTROL_SAMPLE_FORMAT),
        pathControl(LINE_OUT_3, LINE_SRC_RECORD_1, CONTROL_MUTE, 1),
        pathControl(LINE_OUT_3, LINE_SRC_RECORD_1, CONTROL_VOLUME, 1),
        pathControl(LINE_OUT_4, LINE_SRC_RECORD_1, CONTROL_VOLUME, 1),
    };
    EXPECT_EQ(reads(), expected);
}

TEST_F(InputSectionTest, ShowsSendsReadBackIntoTheSelectedPair)
{
    // Strip 0 gets -100 left and -530 right, strip 1 is silent on both sides, and all of it sits
    // on outputs 5 and 6, which are not the pair used at the start.
    auto inputs = build();
    device.setValue(0, pathControl(LINE_OUT_5, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0),
                    static_cast<uint32_t>(-100));
    device.setValue(0, pathControl(LINE_OUT_6, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0),
                    static_cast<uint32_t>(-530));
    device.setValue(0, pathControl(LINE_OUT_5, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1),
                    static_cast<uint32_t>(-960));
    device.setValue(0, pathControl(LINE_OUT_6, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1),
                    static_cast<uint32_t>(-960));
    // Set without notification, so this prepares a pan position and writes nothing to the card.
    inputs->pan(1).setValue(30, juce::dontSendNotification);
    inputs->setSelectedOutputLine(LINE_OUT_5);
    inputs->updateFromBlock(block(true));

    // Reading back reverses the pan law. The louder send gives the fader, -10.0 dB, and the
    // difference gives the pan: 430 of 860 is half of 128, towards the louder left side, so -64.
    EXPECT_EQ(inputs->pan(0).getValue(), -64);
    EXPECT_EQ(inputs->pan(0).getTooltip(), "-64L");
    EXPECT_EQ(inputs->fader(0).getValue(), -10.0);
    EXPECT_EQ(inputs->levelDisplay(0).getButtonText(), "-10.0");
    // Both silent: fader at the bottom, pan untouched.
    EXPECT_EQ(inputs->fader(1).getValue(), -60.0);
    // With both sends at -960 there is no balance to work out, so the last pan position is kept
    // instead of jumping to the centre.
    EXPECT_EQ(inputs->pan(1).getValue(), 30);
    EXPECT_EQ(inputs->levelDisplay(1).getButtonText(), "off");
    EXPECT_TRUE(writes().empty()); // a poll never writes back

    // And the next move writes into the selected pair.
    moveFader(*inputs, 0, 0.0);
    // The log was still empty before this move, so entries 0 and 1 are the left and right send of
    // strip 0.
    EXPECT_EQ(std::get<0>(writes().front()), LINE_OUT_5);
    EXPECT_EQ(std::get<0>(writes()[1]), LINE_OUT_6);
}

// What the card does with a user write; whatever it does, the next slow poll shows what it holds.
enum class CardAnswer
{
    // The scripted card stores the value written.
    Takes,
    // The set request fails and the card keeps its old value.
    Refuses,
    // The set succeeds, but the card ends up with a different level from the one asked for.
    Clamps
};

// One card answer with the fader position and level text expected after the next slow poll.
struct WriteOutcome
{
    CardAnswer answer;
    double faderDb;
    const char* level;
};

// Takes the section helpers from one base and GetParam() from the other, so each outcome runs as a
// test of its own.
class SendWriteOutcomeTest : public InputSectionTest, public ::testing::WithParamInterface<WriteOutcome>
{
};

TEST_P(SendWriteOutcomeTest, NextSlowPollShowsWhatTheCardHolds)
{
    auto inputs = build();
    const ControlAddress left = pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0);
    const ControlAddress right = pathControl(LINE_OUT_2, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0);
    for (const ControlAddress& a : {left, right})
        device.setValue(0, a, static_cast<uint32_t>(-960));
    inputs->updateFromBlock(block(true));
    ASSERT_EQ(inputs->levelDisplay(0).getButtonText(), "off");

    if (GetParam().answer == CardAnswer::Refuses)
        for (const ControlAddress& a : {left, right})
            device.refuseSet(0, a);
    if (GetParam().answer == CardAnswer::Clamps)
        device.setsUpdateValues = false;
    // The move asks for -275 on both sends; the pan is still centred.
    moveFader(*inputs, 0, -27.5);
    EXPECT_EQ(inputs->levelDisplay(0).getButtonText(), "-27.5"); // until the card answers
    if (GetParam().answer == CardAnswer::Clamps)
        for (const ControlAddress& a : {left, right})
            device.setValue(0, a, static_cast<uint32_t>(-200));

    inputs->updateFromBlock(block(true));
    // Converted to std::string so that the text is compared with the expected C string, not a
    // pointer.
    EXPECT_EQ(inputs->levelDisplay(0).getButtonText().toStdString(), GetParam().level);
    EXPECT_EQ(inputs->fader(0).getValue(), GetParam().faderDb);
}

INSTANTIATE_TEST_SUITE_P(CardAnswers, SendWriteOutcomeTest,
                         ::testing::Values(WriteOutcome{CardAnswer::Takes, -27.5, "-27.5"},
                                           WriteOutcome{CardAnswer::Refuses, -60.0, "off"},
                                           WriteOutcome{CardAnswer::Clamps, -20.0, "-20.0"}));

TEST_F(InputSectionTest, RefusedSourceChoiceGivesWayToTheCardsSource)
{
    auto inputs = build();
    SharedControlsBlock slow = block(true);
    // The source shown by the strip comes from the block, not from a read of the card, so the test
    // sets it here.
    slow.setRecordSource(0, 0);
    inputs->updateFromBlock(slow);
    const juce::String cardCaption = inputs->nameButton(0).getButtonText();

    device.refuseSet(0, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT));
    // Menu id 4 stands for source 3. The caption changes at once, before it is known whether the
    // card took the choice.
    inputs->chooseSource(0, 4, false);
    ASSERT_NE(inputs->nameButton(0).getButtonText(), cardCaption);
    // The same block again, source still 0. The caption must come back although the reported
    // source did not change between the two polls.
    inputs->updateFromBlock(slow);
    EXPECT_EQ(inputs->nameButton(0).getButtonText(), cardCaption);
}

TEST_F(InputSectionTest, FormatAndDropoutOfARecordPair)
{
    auto inputs = build();
    // Bit 19 is what makes the indicator lime with the tooltip "ASIO"; the later value without it
    // is shown as a plain format.
    const uint32_t asio = (1u << 20) | (1u << 19) | 0x0218;
    device.setValue(0, lineControl(LINE_RECORD_1, CONTROL_SAMPLE_FORMAT), asio);
    SharedControlsBlock slow = block(true);
    slow.setRecordDropouts(1, 7);
    inputs->updateFromBlock(slow);
    EXPECT_EQ(inputs->pairIndicator(1).getTooltip(), "ASIO");
    EXPECT_EQ(inputs->pairIndicator(1).findColour(juce::TextButton::buttonColourId), juce::Colours::lime);
    EXPECT_EQ(inputs->pairIndicator(0).getTooltip(), "0 bit Unknown"); // the first poll shows even 0
    EXPECT_EQ(inputs->dropoutBubble(1).lastText(), "Dropout 7");
    // The bubble speaks only when the count changes. Pair 0 stays at its initial 0 and shows
    // nothing, while pair 1 going from 7 back to 0 is a change and shows "Dropout 0".
    EXPECT_EQ(inputs->dropoutBubble(0).lastText(), "");

    // The shift binds tighter than the or, so this is bit 20 plus 0x0210, without bit 19.
    device.setValue(0, lineControl(LINE_RECORD_1, CONTROL_SAMPLE_FORMAT), 1u << 20 | 0x0210);
    slow.setRecordDropouts(1, 0);
    inputs->updateFromBlock(slow);
    EXPECT_EQ(inputs->pairIndicator(1).getTooltip(), "16 bit Stereo");
    EXPECT_EQ(inputs->pairIndicator(1).findColour(juce::TextButton::textColourOffId),
              juce::Colour(0xffaeaeae));
    EXPECT_EQ(inputs->dropoutBubble(1).lastText(), "Dropout 0");
}

TEST_F(InputSectionTest, AFailedModuleQueryIsAskedAgainOnSlowPolls)
{
    auto inputs = build(device_ids::tesselE, 16); // the module id cannot be read yet
    SharedControlsBlock slow = block(true);
    // Source 16 is the first input after the sixteen direct ones, and its name depends on which
    // module is fitted.
    slow.setRecordSource(0, 16);
    inputs->updateFromBlock(slow);
    EXPECT_TRUE(inputs->nameButton(0).getTooltip().startsWith("OLink In 1"));

    device.setValue(0, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), 1);
    inputs->updateFromBlock(block(false)); // fast blocks never ask
    EXPECT_FALSE(inputs->card().hasOLinkAdat);
    // The source is still 16, so it is the module's answer that makes the section rename it.
    inputs->updateFromBlock(slow);
    EXPECT_TRUE(inputs->card().hasOLinkAdat);
    EXPECT_TRUE(inputs->nameButton(0).getTooltip().startsWith("ADAT In 1"));
}

TEST_F(InputSectionTest, SourceColoursFollowTheDigitalLock)
{
    auto inputs = build(device_ids::selaB, 4);
    SharedControlsBlock slow = block(true);
    slow.setRecordSource(0, 3);
    slow.setRecordSource(1, 1);
    // Status 1 colours the source red and status 0 green, matching the tooltip legend of unlocked
    // and locked. Inputs 2 and 3 are the left and right side of this one digital pair.
    slow.setDigitalInPairStatus(0, 1);
    inputs->updateFromBlock(slow);
    EXPECT_EQ(inputs->nameButton(0).getButtonText(), "DI1R");
    EXPECT_EQ(inputs->nameButton(0).findColour(juce::TextButton::buttonColourId), juce::Colour(0xffd00000));
    EXPECT_EQ(inputs->nameButton(0).getTooltip(), "Digital In 1 Right"); // strip 0 of a Sela-B: no legend
    EXPECT_EQ(inputs->nameButton(1).getButtonText(), "AIn2");
    EXPECT_EQ(inputs->nameButton(1).findColour(juce::TextButton::buttonColourId), juce::Colour(0xff4b4b4b));

    slow.setDigitalInPairStatus(0, 0);
    inputs->updateFromBlock(slow); // same source: colours wait for a change
    EXPECT_EQ(inputs->nameButton(0).findColour(juce::TextButton::buttonColourId), juce::Colour(0xffd00000));
    // Moving to the other side of the same digital pair counts as a change of source, so the
    // current status is now picked up.
    slow.setRecordSource(0, 2);
    inputs->updateFromBlock(slow);
    EXPECT_EQ(inputs->nameButton(0).findColour(juce::TextButton::buttonColourId), juce::Colour(0xff00d000));
}

// Flattens the top level of a menu into text and id. A submenu gets -1 in place of an id, and its
// own entries are not visited.
std::vector<std::pair<juce::String, int>> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<std::pair<juce::String, int>> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.emplace_back(it.getItem().text, it.getItem().subMenu ? -1 : it.getItem().itemID);
    return items;
}

TEST_F(InputSectionTest, SelaBSourceMenu)
{
    auto inputs = build(device_ids::selaB, 8);
    // Menu ids are the source plus 1, because JUCE returns 0 for a dismissed menu. Source 2 on the
    // card is therefore item 3, the one that must be ticked.
    device.setValue(0, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT), 2);
    const juce::PopupMenu menu = inputs->buildSourceMenu(0);
    EXPECT_EQ(
        itemsOf(menu),
        (std::vector<std::pair<juce::String, int>>{
            {"Analog In 1", 1}, {"Analog In 2", 2}, {"Digital In 1 Left", 3}, {"Digital In 1 Right", 4}}));
    juce::PopupMenu::MenuItemIterator it(menu);
    for (int k = 1; it.next(); ++k)
        EXPECT_EQ(it.getItem().isTicked, k == 3);
}

TEST_F(InputSectionTest, TesselE50WithAdatSourceMenu)
{
    // Scripted before the section is built: no slow poll follows in this test that could ask for
    // the module again.
    device.setValue(0, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), olink_ids::olAdat);
    auto inputs = build(device_ids::tesselE50, 16);
    const juce::PopupMenu menu = inputs->buildSourceMenu(5);
    const auto items = itemsOf(menu);
    // Sixteen direct inputs, then one ADAT submenu and three AES50 submenus of 16 each. The assert
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(items.size(), 16u + 4);
    EXPECT_EQ(items[16], (std::pair<juce::String, int>{"ADAT", -1}));
    EXPECT_EQ(items[17].first, "AES50 01-16");
    EXPECT_EQ(items[19].first, "AES50 33-48");

    std::vector<int> subIds;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().subMenu)
            for (juce::PopupMenu::MenuItemIterator sub(*it.getItem().subMenu); sub.next();)
                subIds.push_back(sub.getItem().itemID);
    // Ids run on through the submenus: 1 to 16 direct, 17 to 32 ADAT, 33 to 80 AES50. Entry 16 of
    // this list is thus the first AES50 input.
    ASSERT_EQ(subIds.size(), 16u + 48);
    EXPECT_EQ(subIds.front(), 17);
    EXPECT_EQ(subIds[16], 33);
    EXPECT_EQ(subIds.back(), 80);

    // Id 33 is written as source 32. Strip 5 is the right side of record pair 2, and the side is
    // chosen by the control, SOURCE_RIGHT, while the channel stays 0.
    inputs->chooseSource(5, 33, false); // "AES50 In 1"
    EXPECT_EQ(writes(), (Writes{{LINE_RECORD_2, LINE_NO_SOURCE, CONTROL_SOURCE_RIGHT, 0, 32}}));
    EXPECT_EQ(inputs->nameButton(5).getButtonText(), "50.1");
}

TEST_F(InputSectionTest, ZephraSixteenSourceMenuAndAFailingOLinkRead)
{
    auto inputs = build(device_ids::zephra16, 16);
    // The OLink id has no value yet, so its read fails and the menu ends with the "Digital In"
    // entry, 17 in all.
    auto items = itemsOf(inputs->buildSourceMenu(0));
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items.back().first, "Digital In");

    // An id of 0 is a valid answer and differs from a failed read. The next menu picks it up
    // without a poll or a new section.
    device.setValue(0, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), 0);
    items = itemsOf(inputs->buildSourceMenu(0));
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(items.back().first, "OLink"); // the read succeeded, nothing is left for it
}

TEST_F(InputSectionTest, ChoosingWithCtrlFillsTheFollowingStrips)
{
    auto inputs = build(device_ids::tesselE, 16);
    // Id 6 is source 5 for strip 2, and each following strip takes the next source: strip 3 gets
    // 6, and the last, strip 15, gets 18. Strips 0 and 1 are left alone, hence 14 writes.
    inputs->chooseSource(2, 6, true);
    const Writes w = writes();
    ASSERT_EQ(w.size(), 14u);
    for (int j = 2; j < 16; ++j)
        EXPECT_EQ(w[size_t(j - 2)], Write(LINE_RECORD_0 + j / 2, LINE_NO_SOURCE,
                                          CONTROL_SOURCE_LEFT + (j & 1), 0, 5 + (j - 2)));
    device.clearLog();
    // Id 0 has to be caught before 1 is subtracted, or the strips would be sent source -1.
    inputs->chooseSource(2, 0, true); // cancelled
    EXPECT_TRUE(writes().empty());
}

TEST_F(InputSectionTest, LinkMasksInScenesAndSettings)
{
    auto inputs = build(device_ids::tesselE, 8);
    juce::XmlElement scene("Adapter");
    // Without the attribute every pair is linked, so an absent mask is not the same as a mask of
    // 0.
    inputs->restoreLinks(scene);
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(inputs->isLinked(p));
    scene.setAttribute("InputsLinkState", "0");
    inputs->restoreLinks(scene);
    for (int p = 0; p < 4; ++p)
        EXPECT_FALSE(inputs->linkButton(p).getToggleState());
    // Bit p of the mask is pair p: 5 is binary 101, so pairs 0 and 2 are linked and pair 1 is not.
    scene.setAttribute("InputsLinkState", 5);
    inputs->restoreLinks(scene);
    EXPECT_TRUE(inputs->isLinked(0));
    EXPECT_FALSE(inputs->isLinked(1));
    EXPECT_TRUE(inputs->isLinked(2));

    juce::XmlElement saved("Adapter");
    inputs->saveLinks(saved);
    EXPECT_EQ(saved.getStringAttribute("InputsLinkState"), "5");

    juce::PropertySet settings;
    inputs->saveLinkSettings(settings);
    EXPECT_EQ(settings.getValue("InputsLinkState0"), "5");
    juce::PropertySet empty;
    inputs->restoreLinkSettings(empty);
    // Pair 1 was unlinked by mask 5, so finding it linked shows that a missing setting also links
    // every pair.
    EXPECT_TRUE(inputs->isLinked(1));
    // Mask 8 has only bit 3 set, which also clears the link of pair 0.
    settings.setValue("InputsLinkState0", "8");
    inputs->restoreLinkSettings(settings);
    EXPECT_TRUE(inputs->isLinked(3));
    EXPECT_FALSE(inputs->isLinked(0));
}

// Gives the playback tests a suite of their own, so test names may repeat those of the record
// section.
class PlaySectionTest : public SectionFixture
{
};

TEST_F(PlaySectionTest, LinkedPanWritesBothChannelsOfItsPlayPair)
{
    card(device_ids::tesselE, 8);
    // The constructor tries this control to find out whether the card has play meters. Any answer,
    // even 0, means yes, so it must be scripted first.
    device.setValue(0, pathControl(LINE_OUT_1, LINE_PLAY_0, CONTROL_PEAKMETER), 0);
    MonitorSourcePlay plays(api, 0);
    ASSERT_TRUE(plays.hasPlayMeters());
    EXPECT_EQ(plays.getHeight(), 285);
    EXPECT_EQ(boundsIn(plays, plays.pan(3)), juce::Rectangle<int>(144 + 11, 6, 33, 36));
    EXPECT_EQ(plays.pairIndicator(1).getButtonText(), "Play 03+04");
    device.clearLog();

    // Full right on strip 3 takes its left send from 0 to -960. The linked strip 2 mirrors it at
    // full left and loses its right send instead.
    plays.pan(3).setValue(128, juce::sendNotificationSync);
    EXPECT_EQ(writes(), (Writes{{LINE_OUT_1, LINE_SRC_PLAY_1, CONTROL_VOLUME, 1, -960},
                                {LINE_OUT_2, LINE_SRC_PLAY_1, CONTROL_VOLUME, 1, 0},
                                {LINE_OUT_1, LINE_SRC_PLAY_1, CONTROL_VOLUME, 0, 0},
                                {LINE_OUT_2, LINE_SRC_PLAY_1, CONTROL_VOLUME, 0, -960}}));

    SharedControlsBlock fast = block(false);
    // Meter values go by strip, not by pair, and a fast block is enough to show them.
    fast.setPlayMeter(2, 1000);
    plays.updateFromBlock(fast);
    EXPECT_EQ(plays.meter(2)->law().topDark(), 59);
}

TEST_F(PlaySectionTest, SlowPollReadsInStripOrder)
{
    card(device_ids::tesselE, 4);
    MonitorSourcePlay plays(api, 0);
    plays.setSelectedOutputLine(LINE_OUT_3);
    device.clearLog();
    plays.updateFromBlock(block(true));
    // Each strip's mute and two sends, and after the odd strip its pair's format.
    const std::vector<ControlAddress> expected = {
        pathControl(LINE_OUT_3, LINE_SRC_PLAY_0, CONTROL_MUTE, 0),
        pathControl(LINE_OUT_3, LINE_SRC_PLAY_0, CONTROL_VOLUME, 0),
        pathControl(LINE_OUT_4, LINE_SRC_PLAY_0, CONTROL_VOLUME, 0),
        pathControl(LINE_OUT_3, LINE_SRC_PLAY_0, CONTROL_MUTE, 1),
        pathControl(LINE_OUT_3, LINE_SRC_PLAY_0, CONTROL_VOLUME, 1),
        pathControl(LINE_OUT_4, LINE_SRC_PLAY_0, CONTROL_VOLUME, 1),
        pathControl(LINE_OUT_1, LINE_PLAY_0, CONTROL_SAMPLE_FORMAT),
        pathControl(LINE_OUT_3, LINE_SRC_PLAY_1, CONTROL_MUTE, 0),
        pathControl(LINE_OUT_3, LINE_SRC_PLAY_1, CONTROL_VOLUME, 0),
        pathControl(LINE_OUT_4, LINE_SRC_PLAY_1, CONTROL_VOLUME, 0),
        pathControl(LINE_OUT_3, LINE_SRC_PLAY_1, CONTROL_MUTE, 1),
        pathControl(LINE_OUT_3, LINE_SRC_PLAY_1, CONTROL_VOLUME, 1),
        pathControl(LINE_OUT_4, LINE_SRC_PLAY_1, CONTROL_VOLUME, 1),
        pathControl(LINE_OUT_1, LINE_PLAY_1, CONTROL_SAMPLE_FORMAT),
    };
    EXPECT_EQ(reads(), expected);
    device.clearLog();
    plays.updateFromBlock(block(false));
    EXPECT_TRUE(reads().empty());
}

TEST_F(PlaySectionTest, CreationReadsEveryPeakMeterOnceToRestartTheHold)
{
    card(device_ids::tesselE, 4);
    device.setValue(0, pathControl(LINE_OUT_1, LINE_PLAY_0, CONTROL_PEAKMETER), 0);
    // Cleared after opening the card and before building, so the counts below cover the
    // constructor alone.
    device.clearLog();
    MonitorSourcePlay plays(api, 0);
    ASSERT_TRUE(plays.hasPlayMeters());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(device.countGets(0, pathControl(LINE_OUT_1, linePlay(i), CONTROL_PEAKMETER)),
                  i == 0 ? 2u : 1u)
            << "play " << i; // play 0 is also the probe for play meters
}

TEST_F(InputSectionTest, CreationReadsEveryPeakMeterOnceToRestartTheHold)
{
    // Built by hand, because build() clears the log after construction and would drop the reads
    // counted here.
    card(device_ids::tesselE, 8);
    device.clearLog();
    MonitorSourceInputs inputs(api, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(device.countGets(0, lineControl(lineRecord(i / 2), CONTROL_PEAKMETER, uint16_t(i & 1))), 1u)
            << "record strip " << i;
}

TEST_F(PlaySectionTest, WithoutPlayMetersTheStripsHaveNone)
{
    card(device_ids::tesselE, 4);
    // The peak meter of play 0 was not scripted, so the probe fails and no meter components are
    // made. Callers must expect meter() to be null.
    MonitorSourcePlay plays(api, 0);
    EXPECT_FALSE(plays.hasPlayMeters());
    EXPECT_EQ(plays.meter(0), nullptr);
    SharedControlsBlock fast = block(false);
    fast.setPlayMeter(0, 501187);
    plays.updateFromBlock(fast); // ignored, and no crash
}

TEST_F(PlaySectionTest, FormatAndDropoutOfAPlayPair)
{
    card(device_ids::tesselE, 4);
    device.setValue(0, pathControl(LINE_OUT_1, LINE_PLAY_0, CONTROL_SAMPLE_FORMAT), 0x0210);
    MonitorSourcePlay plays(api, 0);
    SharedControlsBlock slow = block(true);
    // Dropouts are counted per pair, so index 1 is the bubble of strips 2 and 3.
    slow.setPlayDropouts(1, 3);
    plays.updateFromBlock(slow);
    EXPECT_EQ(plays.pairIndicator(0).getTooltip(), "16 bit Stereo");
    EXPECT_EQ(plays.dropoutBubble(1).lastText(), "Dropout 3");

    // Only bit 19 is added to the earlier format, which shows that this bit alone turns the
    // indicator lime.
    device.setValue(0, pathControl(LINE_OUT_1, LINE_PLAY_0, CONTROL_SAMPLE_FORMAT), 0x0210 | 1u << 19);
    plays.updateFromBlock(slow);
    EXPECT_EQ(plays.pairIndicator(0).findColour(juce::TextButton::buttonColourId), juce::Colours::lime);
}

} // namespace
} // namespace orva
