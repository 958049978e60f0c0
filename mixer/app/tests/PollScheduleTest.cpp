/*
 * Checks when a poll reads the slow block of shared controls instead of the fast one, and what a
 * poll reports. The schedule keeps its state from call to call and gets the time as an argument,
 * so no test has to wait. pollAdapter uses it to pick the variant, reads the clock rate first,
 * then fills the caller's block.
 */
#include "orva/app/PollSchedule.h"

#include "ScriptedDevice.h"
#include "orva/driver/CMixerAPI.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

using orva::testing::ScriptedDevice;

TEST(PollSchedule, FirstTickSlowThenFastUntil250MsPassed)
{
    PollSchedule schedule(10'000);
    EXPECT_TRUE(schedule.takeSlow(10'000));
    EXPECT_FALSE(schedule.takeSlow(10'100));
    EXPECT_FALSE(schedule.takeSlow(10'249));
    // The period counts from the last slow tick, so 10'250 is due and starts a new one; 10'266 is
    // only 16 ms into it.
    EXPECT_TRUE(schedule.takeSlow(10'250));
    EXPECT_FALSE(schedule.takeSlow(10'266));
}

TEST(PollSchedule, SurvivesTheMillisecondCounterWrapping)
{
    PollSchedule schedule(0xFFFFFF00u);
    EXPECT_TRUE(schedule.takeSlow(0xFFFFFF00u));
    EXPECT_FALSE(schedule.takeSlow(0xFFFFFFF0u)); // 240 ms later
    // Unsigned subtraction gives 0x10A, or 266, although the new time is the smaller number.
    EXPECT_TRUE(schedule.takeSlow(0x0000000Au));  // 266 ms later, past the wrap
}

class PollAdapterTest : public ::testing::Test
{
protected:
    PollAdapterTest()
    {
        device.addAdapter(1, 0x33);
        device.setValue(1, card::adapterControl(card::CONTROL_CLOCKRATE_SELECT), 96000);
        std::vector<uint8_t> bytes(card::SharedControlsBlock::size(), 0);
        // The first byte marks the variant: 0x11 for fast, 0x22 for slow.
        bytes[0] = 0x11;
        device.setBytes(1, card::adapterControl(card::CONTROL_FAST_SHARED_CONTROLS), bytes);
        bytes[0] = 0x22;
        device.setBytes(1, card::adapterControl(card::CONTROL_SLOW_SHARED_CONTROLS), bytes);
        api.Open();
    }

    ScriptedDevice device;
    CMixerAPI api{device};
    card::SharedControlsBlock block;
};

TEST_F(PollAdapterTest, ReadsTheRateThenTheBlockOfTheDueVariant)
{
    PollSchedule schedule(1000);
    // Drops what Open requested, so the two requests counted below belong to the poll alone.
    device.clearLog();
    PollResult r = pollAdapter(api, 1, schedule, 1000, block);
    EXPECT_TRUE(r.slow);
    EXPECT_FALSE(r.driverLost);
    EXPECT_EQ(r.rateItem, 4);
    EXPECT_EQ(block.data()[0], 0x22);
    ASSERT_EQ(device.requests.size(), 2u);
    EXPECT_EQ(device.countGets(1, card::adapterControl(card::CONTROL_CLOCKRATE_SELECT)), 1u);
    EXPECT_EQ(device.requests[1].in.size(), 16u + 1184u);

    r = pollAdapter(api, 1, schedule, 1100, block);
    EXPECT_FALSE(r.slow);
    EXPECT_EQ(block.data()[0], 0x11);
    r = pollAdapter(api, 1, schedule, 1250, block);
    EXPECT_TRUE(r.slow);
}

TEST_F(PollAdapterTest, UnlistedRateGivesNoItemAndFailuresLoseTheDriver)
{
    PollSchedule schedule(0);
    device.setValue(1, card::adapterControl(card::CONTROL_CLOCKRATE_SELECT), 32000);
    EXPECT_EQ(pollAdapter(api, 1, schedule, 0, block).rateItem, 0);

    // The poll at 0 took the slow turn, so the one at 10 asks for the fast block that is now gone.
    device.removeValue(1, card::adapterControl(card::CONTROL_FAST_SHARED_CONTROLS));
    PollResult r = pollAdapter(api, 1, schedule, 10, block);
    EXPECT_TRUE(r.driverLost);
    // The slow poll before had left 0x22 here; a failed read must not leave old bytes to be shown
    // as current.
    EXPECT_EQ(block.data()[0], 0);

    device.failEverything = true;
    r = pollAdapter(api, 1, schedule, 20, block);
    EXPECT_TRUE(r.driverLost);
    EXPECT_EQ(device.requests.size() % 2, 0u); // both requests are still sent
}

} // namespace
} // namespace orva::app
