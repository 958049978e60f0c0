/*
 * Drives the signal path and the clock of a simulated card and compares meters, latches and rates
 * with values worked out by hand. The mixer tests write controls through CMixerAPI, whose opener
 * hands requests to a SimulatedMachine in the same process, then read the result back as a shared
 * controls block or a single value. One test talks to the adapter directly so that it can choose
 * the time of each write and read. The clock tests need no machine: they build a ClockModel from a
 * card description and pass the time in, so nothing waits for a real clock.
 */
#include "orva/sim/SignalModel.h"

#include "SimulatedDriver.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/sim/ClockModel.h"

#include <cmath>
#include <gtest/gtest.h>

namespace orva::sim
{

using namespace orva::card;
namespace
{

// A Tessel-e with a steady full-scale tone on input 0, silence on input 1 and nothing routed.
class SignalModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        machine = std::make_unique<SimulatedMachine>(testing::machineFromJson(R"({"adapters":[
            {"index":0,"deviceId":40,"firmwareRevision":16,"channelMode":8,
             "inputs":[{"source":0,"kind":"tone","level":0,"movement":0},
                       {"source":1,"kind":"silence"}]}]})"));
        opener = std::make_unique<testing::MachineOpener>(*machine);
        api = std::make_unique<CMixerAPI>(*opener);
        ASSERT_EQ(api->Open(), 0);
        // Only record channel 0 (input 0) reaches output 3; play routing is cleared.
        for (int k = 0; k < 8; ++k)
            for (int p = 0; p < 4; ++p)
                for (uint16_t c = 0; c < 2; ++c)
                    api->SetControl(0, pathControl(lineOut(k), lineSrcPlay(p), CONTROL_VOLUME, c),
                                    uint32_t(-960));
        // Levels are in tenths of a decibel, so -100 is -10 dB. The cast carries the negative
        // number in the unsigned control word as two's complement, here 0xFFFFFF9C.
        api->SetControl(0, pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0), uint32_t(-100));
    }

    // Takes a fresh reading on each call. It uses EXPECT because an ASSERT returns without a value
    // and would not compile in a function that returns one.
    SharedControlsBlock block()
    {
        SharedControlsBlock b;
        EXPECT_EQ(api->GetSharedControls(0, true, b), 0);
        return b;
    }
    // Full scale gives 0 dB and half of it about -6.02 dB. A raw zero has no finite level, so
    // checks for silence compare the raw meter with 0 instead.
    static double db(uint32_t raw) { return 20.0 * std::log10(raw / fullScaleRaw); }

    // Destroyed in reverse order: the API goes first and the machine last, because the opener only
    // holds a reference to the machine.
    std::unique_ptr<SimulatedMachine> machine;
    std::unique_ptr<testing::MachineOpener> opener;
    std::unique_ptr<CMixerAPI> api;
};

TEST_F(SignalModelTest, SendOfMinusTenDbShowsTenDbDownOnTheOutput)
{
    const SharedControlsBlock b = block();
    EXPECT_NEAR(db(b.recordMeter(0)), 0.0, 0.1);
    // Meter indexes start at 0 while output names start at 1, so index 2 is LINE_OUT_3 and index 3
    // is the output after it.
    EXPECT_NEAR(db(b.outputMeter(2)), -10.0, 0.1);
    EXPECT_EQ(b.outputMeter(0), 0u);
    EXPECT_EQ(b.outputMeter(3), 0u);
}

TEST_F(SignalModelTest, SendsSumAndOutputVolumeScales)
{
    // Record channel 2 follows input 0 too once selected; two coherent -10 dB sends add 6 dB.
    api->SetControl(0, lineControl(LINE_RECORD_1, CONTROL_SOURCE_LEFT), 0);
    api->SetControl(0, pathControl(LINE_OUT_3, LINE_SRC_RECORD_1, CONTROL_VOLUME, 0), uint32_t(-100));
    EXPECT_NEAR(db(block().outputMeter(2)), -10.0 + 6.02, 0.1);
    api->SetControl(0, lineControl(LINE_OUT_3, CONTROL_VOLUME), uint32_t(-200));
    // The output volume applies to the finished sum: two sends of -10 dB give -3.98 dB, and a
    // further -20 dB gives -23.98 dB.
    EXPECT_NEAR(db(block().outputMeter(2)), -30.0 + 6.02, 0.1);
}

TEST_F(SignalModelTest, MutesSilence)
{
    api->SetControl(0, pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_MUTE, 0), 1);
    EXPECT_EQ(block().outputMeter(2), 0u);
    api->SetControl(0, pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_MUTE, 0), 0);
    EXPECT_GT(block().outputMeter(2), 0u);
    // The send is open again at this point, so the zero that follows can only come from the mute
    // of the output itself.
    api->SetControl(0, lineControl(LINE_OUT_3, CONTROL_MUTE), 1);
    EXPECT_EQ(block().outputMeter(2), 0u);
}

TEST_F(SignalModelTest, RecordChannelsFollowTheirSource)
{
    EXPECT_GT(block().recordMeter(0), 0u);
    EXPECT_EQ(block().recordSource(0), 0u);
    // Input 1 is silent. The send takes the record channel, not the input behind it, so the new
    // source has to silence output 3 as well.
    api->SetControl(0, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT), 1);
    const SharedControlsBlock b = block();
    EXPECT_EQ(b.recordSource(0), 1u);
    EXPECT_EQ(b.recordMeter(0), 0u);
    EXPECT_EQ(b.outputMeter(2), 0u);
}

TEST_F(SignalModelTest, OverloadLatchesUntilCleared)
{
    const ControlAddress send = pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0);
    const ControlAddress overload = lineControl(LINE_OUT_3, CONTROL_OVERLOAD);
    // +6 dB on a full-scale tone takes the output over full scale, which sets the latch.
    api->SetControl(0, send, 60);
    EXPECT_EQ(block().outputOverload(2), 1u);
    api->SetControl(0, send, uint32_t(-100));
    EXPECT_EQ(block().outputOverload(2), 1u);
    EXPECT_EQ(api->GetValue(0, overload), 1u);
    // Zero is the one value tried here that the latch accepts. The send is already back at -10 dB
    // when it is cleared, so the tone does not set it again.
    EXPECT_NE(api->SetControl(0, overload, 1), 0);
    EXPECT_EQ(api->SetControl(0, overload, 0), 0);
    EXPECT_EQ(block().outputOverload(2), 0u);
}

TEST_F(SignalModelTest, PeakMeterReadRestartsTheHold)
{
    const ControlAddress peak = lineControl(LINE_OUT_3, CONTROL_PEAKMETER);
    api->SetControl(0, pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0), 0);
    // The result is dropped on purpose: the read lets the meters see the send at 0 dB before it
    // falls to -20 dB.
    block();
    api->SetControl(0, pathControl(LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0), uint32_t(-200));
    block();
    // The hold kept the level from before the change; the next read starts afresh.
    EXPECT_NEAR(db(api->GetValue(0, peak)), 0.0, 0.1);
    EXPECT_NEAR(db(api->GetValue(0, peak)), -20.0, 0.1);
    // The record meter sits ahead of the send, so it still shows the full-scale tone.
    EXPECT_NEAR(db(api->GetValue(0, lineControl(LINE_RECORD_0, CONTROL_PEAKMETER, 0))), 0.0, 0.1);
}

TEST_F(SignalModelTest, InputsCanBeChangedWhileRunning)
{
    SimulatedAdapter* a = machine->adapter(0);
    ASSERT_NE(a, nullptr);
    a->setInput(0, InputSignal{SignalKind::Tone, -200, 0});
    EXPECT_NEAR(db(block().recordMeter(0)), -20.0, 0.1);
    a->setInput(0, InputSignal{SignalKind::Noise, -60, 60});
    // Read once and kept, because a moving level could differ between two readings. A level of -60
    // with a movement of 60 ranges from -6 down to -12 dB, and the bounds allow 0.1 dB more on
    // each side.
    const double level = db(block().recordMeter(0));
    EXPECT_LE(level, -5.9);
    EXPECT_GE(level, -12.1);
}

// Writes and reads of one pipelined batch share one moment; what a write changed still shows in
// the reads after it, through each way the sends can change.
TEST_F(SignalModelTest, ChangesShowInReadsAtTheSameMoment)
{
    SimulatedAdapter* a = machine->adapter(0);
    ASSERT_NE(a, nullptr);
    // Reads at a time given by the caller. Silence becomes -999 so that EXPECT_NEAR has a finite
    // number to compare.
    const auto outputDb = [&](uint64_t t)
    {
        SharedControlsBlock b;
        a->sharedControls(false, t, b);
        return b.outputMeter(2) == 0 ? -999.0 : db(b.outputMeter(2));
    };
    // Every write and read below uses this one time, so no change can be explained by time having
    // passed. The first read comes before any write: a result kept for this moment and not renewed
    // would fail the steps.
    const uint64_t t = machine->now() + 1'000'000;
    ASSERT_NEAR(outputDb(t), -10.0, 0.1);

    struct Step
    {
        const char* what;
        uint16_t destination, source, control, channel;
        int32_t value;
        double expected; // dB on output 3, -999 for silence
    };
    // The steps build on one another and must stay in this order. Once the first send is off, only
    // the one from channel 1 is left; it is silent while that channel follows input 1, gives -20
    // dB once it follows input 0, and -30 dB after the output volume drops by 10 dB.
    const Step steps[] = {
        {"send up", LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0, -60, -6.0},
        {"send muted", LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_MUTE, 0, 1, -999.0},
        {"send unmuted", LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_MUTE, 0, 0, -6.0},
        {"send off", LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0, -960, -999.0},
        {"another send on", LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1, -200, -999.0},
        {"its record channel follows input 0", LINE_RECORD_0, LINE_NO_SOURCE, CONTROL_SOURCE_RIGHT, 0, 0,
         -20.0},
        {"output volume", LINE_OUT_3, LINE_NO_SOURCE, CONTROL_VOLUME, 0, -100, -30.0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(
            a->set(step.destination, step.source, step.control, step.channel, uint32_t(step.value), t));
        EXPECT_NEAR(outputDb(t), step.expected, 0.1);
    }

    // The factory restore turns every record send off again; values carried over a restart
    // bring this one back.
    ASSERT_TRUE(a->set(LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_MIXER_RESTORE_SCENE, 0, 0, t));
    EXPECT_EQ(outputDb(t), -999.0);
    a->applyValues({{LINE_OUT_3, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0, -100}});
    // The send alone accounts for -10 dB. Had the output volume of -10 dB from the last step
    // outlived the restore, this would read -20 dB.
    EXPECT_NEAR(outputDb(t), -10.0, 0.1);
}

TEST(ClockModelTest, TrueLockWalksToLockedAndRestartsOnChange)
{
    AdapterDescription card;
    card.deviceId = 0x30;
    card.externalClock = 48000;
    const CardModel model = describeCard(card, 16);
    ClockModel clock(model, card);
    ClockSettings s;
    s.trueLockEnabled = true;
    s.preferred = 256 + 1; // External
    const uint64_t step = truelock::stepNs;
    // The first call starts the walk, and each later step adds one bit: 0x04, 0x0C, 0x1C, 0x3C,
    // then locked at the fourth step. The times passed in must not run backwards.
    EXPECT_EQ(clock.state(s, 0).trueLockStatus, 0x04u);
    EXPECT_EQ(clock.state(s, step).trueLockStatus, 0x0Cu);
    EXPECT_EQ(clock.state(s, 2 * step).trueLockStatus, 0x1Cu);
    EXPECT_EQ(clock.state(s, 3 * step).trueLockStatus, 0x3Cu);
    EXPECT_EQ(clock.state(s, 4 * step).trueLockStatus, truelock::locked);
    EXPECT_EQ(clock.state(s, 4 * step).currentSource, 1u);
    s.preferred = 256 + 4; // Digital In 1, nothing connected
    // A source with no signal is reported out of range at once, without a walk, and the card falls
    // back to source 0.
    const ClockState none = clock.state(s, 5 * step);
    EXPECT_EQ(none.trueLockStatus, truelock::outOfRange);
    EXPECT_EQ(none.currentSource, 0u);
    EXPECT_EQ(none.rate, 48000u);
    s.trueLockEnabled = false;
    EXPECT_EQ(clock.state(s, 6 * step).trueLockStatus, 0u);
}

TEST(ClockModelTest, RateFollowsTheChosenInput)
{
    AdapterDescription card;
    card.deviceId = 0x29;
    // Digital input 2 is source 5 in the clock settings, as the preferred value below shows.
    card.digitalInputs = {{2, DigitalInput{true, 44100}}};
    const CardModel model = describeCard(card, 16);
    ClockModel clock(model, card);
    ClockSettings s;
    s.selectedRate = 96000;
    EXPECT_EQ(clock.state(s, 0).rate, 96000u);
    s.preferred = 256 + 5; // Digital In 2
    EXPECT_EQ(clock.state(s, 0).rate, 44100u);
    EXPECT_EQ(clock.state(s, 0).currentSource, 5u);
    // With the rate locked the card stays at its selected rate and follows no other.
    s.rateLocked = true;
    s.trueLockEnabled = true;
    EXPECT_EQ(clock.state(s, 0).rate, 96000u);
    EXPECT_EQ(clock.state(s, 0).currentSource, 0u);
    EXPECT_EQ(clock.state(s, 0).trueLockStatus, truelock::outOfRange);
    // The selected rate now equals that of the input, so even a locked rate lets the card follow
    // it again.
    s.selectedRate = 44100;
    EXPECT_EQ(clock.state(s, 0).currentSource, 5u);
    s.rateLocked = false;
    clock.setDigitalInput(2, DigitalInput{false, 44100});
    EXPECT_EQ(clock.state(s, 0).rate, 44100u);
    // Both the lost input and the selected rate are 44100 here, so only the source number shows
    // that the card has fallen back.
    EXPECT_EQ(clock.state(s, 0).currentSource, 0u);
}

} // namespace
} // namespace orva::sim
