#include "SimulatedDriver.h"
#include "orva/driver/CMixerAPI.h"

#include <cstring>
#include <gtest/gtest.h>

namespace orva::sim
{

using namespace orva::card;
namespace
{

uint32_t wordAt(const SharedControlsBlock& b, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

// The default machine's Tessel-e-50 with a few settings made, read as raw bytes at the offsets
// the readers use.
class BlockBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        machine = std::make_unique<SimulatedMachine>(testing::machineFromFile("default.json"));
        opener = std::make_unique<testing::MachineOpener>(*machine);
        api = std::make_unique<CMixerAPI>(*opener);
        ASSERT_EQ(api->Open(), 0);
    }
    SharedControlsBlock read(int adapter, bool slow)
    {
        SharedControlsBlock b;
        EXPECT_EQ(api->GetSharedControls(adapter, slow, b), 0);
        return b;
    }

    std::unique_ptr<SimulatedMachine> machine;
    std::unique_ptr<testing::MachineOpener> opener;
    std::unique_ptr<CMixerAPI> api;
};

TEST_F(BlockBuilderTest, StatusFlagOnlyOnSlowBlocks)
{
    EXPECT_EQ(read(0, true).data()[8] & 2, 2);
    EXPECT_EQ(read(0, false).data()[8] & 2, 0);
}

TEST_F(BlockBuilderTest, CounterRunsInHundredsOfNanoseconds)
{
    const auto start = std::chrono::steady_clock::now();
    const uint64_t first = read(0, false).counter();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const uint64_t second = read(0, false).counter();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const uint64_t elapsedUnits =
        uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) / 100;
    EXPECT_GE(second - first, 200000u);
    EXPECT_LE(second - first, elapsedUnits);
}

TEST_F(BlockBuilderTest, FieldsLandAtTheirOffsets)
{
    api->SetControl(0, lineControl(LINE_RECORD_2, CONTROL_SOURCE_RIGHT), 41);
    api->SetControl(0, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 256 + 5);
    api->SetControl(0, adapterControl(CONTROL_TRUELOCK_ENABLE), 1);
    api->SetControl(0, adapterControl(CONTROL_CLOCKRATE_SELECT), 44100);
    api->SetControl(0, adapterControl(CONTROL_CLOCKRATE_LOCK), 1); // holds: the source runs at 44.1 kHz
    api->SetControl(0, adapterControl(CONTROL_DIO2_SRC_MODE), 1);
    api->SetControl(0, lineControl(LINE_ZEPHRA, CONTROL_TRIM_AOUT_9_12), 1);
    api->SetControl(0, pathControl(LINE_OUT_5, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0), 120);
    api->SetControl(0, pathControl(LINE_OUT_5, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1), 120);
    machine->adapter(0)->raiseDropout(false, 3);
    machine->adapter(0)->raiseDropout(true, 2);
    machine->adapter(0)->raiseDropout(true, 2);

    const SharedControlsBlock b = read(0, true);
    struct Case
    {
        size_t offset;
        uint32_t value;
    };
    const Case cases[] = {
        {564 + 4 * 5, 41},         // record source of channel 5
        {564 + 4 * 0, 0},          // channel 0 keeps its source
        {412, 5},                  // current source: Digital In 2 has a signal
        {416, 44100},              // clock rate from it
        {420, 105},                // preferred source as family * 100 + index
        {424, 1},                  // TrueLock enabled
        {428, 0x04},               // and walking
        {432, 1},                  // rate lock
        {704, 44100},              // measured rate
        {708, 48000},              // External
        {712, 0},                  // Header: nothing connected
        {716, 48000},              // OLink
        {724, 48000},              // Digital In 1
        {728, 44100},              // Digital In 2
        {732, 0},                  // Digital In 3 unlocked
        {756, 48000},              // AES50
        {768 + 4 * 0, 0},          // digital pair 1 locked
        {768 + 4 * 2, 1},          // digital pair 3 not locked
        {800 + 4 * 1, 1},          // SRC of input 2 on
        {800 + 4 * 0, 0},          // SRC of input 1 off
        {832 + 4 * 0, 0xFFFFFFFF}, // no ratio while off
        {832 + 4 * 1, 0x10000},    // 44.1 kHz into a 44.1 kHz clock
        {864, 1},                  // AES50 status
        {884 + 4 * 3, 1},          // record dropouts of pair 3
        {948 + 4 * 2, 2},          // play dropouts of pair 2
        {1024, 1},                 // OLink module present
        {1036, 1},                 // ADAT In 1 locked
        {1040, 1},                 // ADAT In 2 locked
        {1108, 38},                // Zephra 16
        {328 + 4 * 203, 1},        // trim Out 9-12
        {328 + 4 * 197, 0},        // trim In 1-4
        {1180, 0x03},              // lock bits of the unit's digital inputs 1 and 2
        {436 + 4 * 4, 1},          // output 5 driven over full scale
        {436 + 4 * 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordAt(b, c.offset), c.value) << "offset " << c.offset;
    EXPECT_GT(wordAt(b, 12 + 4 * 0), 0u);  // record meter 0
    EXPECT_GT(wordAt(b, 140 + 4 * 0), 0u); // play meter 0: the ASIO stream plays
    EXPECT_EQ(wordAt(b, 140 + 4 * 4), 0u); // no stream on play pair 2
    EXPECT_GT(wordAt(b, 268 + 4 * 0), 0u); // output 1 carries play 1
}

TEST_F(BlockBuilderTest, FastBlocksCarryTheMetersToo)
{
    const SharedControlsBlock b = read(0, false);
    EXPECT_GT(b.recordMeter(0), 0u);
    EXPECT_EQ(b.zephraDeviceId(), 38u);
}

TEST_F(BlockBuilderTest, OtherModelsFillTheirOwnFields)
{
    const SharedControlsBlock sela = read(1, true);
    EXPECT_EQ(sela.preferredClockSource(), 300u);
    EXPECT_EQ(sela.olinkModuleState(), 0u);
    EXPECT_EQ(sela.zephraDeviceId(), 0u);
    EXPECT_EQ(sela.recordMeter(8), 0u); // only eight channels
    const SharedControlsBlock zephra8 = read(2, true);
    EXPECT_EQ(zephra8.preferredClockSource(), 200u);
    EXPECT_EQ(zephra8.zephraDeviceId(), 39u);
    EXPECT_EQ(zephra8.zephraDigitalInLocks(), 0x01u);
}

TEST_F(BlockBuilderTest, BlockRequestsMustBeWhole)
{
    uint8_t small[64];
    EXPECT_NE(api->GetControl(0, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_FAST_SHARED_CONTROLS, 0, small, 64),
              0);
    SharedControlsBlock b;
    EXPECT_NE(api->GetControl(0, LINE_OUT_1, LINE_NO_SOURCE, CONTROL_FAST_SHARED_CONTROLS, 0, b.data(),
                              uint32_t(b.size())),
              0);
}

} // namespace
} // namespace orva::sim
