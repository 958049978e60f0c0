// The store handshake against the simulated driver's own register window, mapped as a client
// maps it, with the simulated card ticked between two looks at the status register.

#include "orva/card/DriverRecords.h"
#include "orva/dialogs/ConfigurationWordStore.h"
#include "orva/sim/RegisterWindow.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

namespace orva
{
namespace
{

// Simulated time moves only here, so the tests wait for nothing real. Ten pauses make one
// millisecond of now(), and each pause also ticks the card. A sleep moves the time alone, so the
// card sees that jump at the next pause or at an explicit tick.
class TickingClock : public MillisecondClock
{
public:
    explicit TickingClock(sim::RegisterWindow& w) : window(w) {}
    uint32_t now() override { return uint32_t(nanoseconds / 1'000'000); }
    void pause() override
    {
        nanoseconds += 100'000;
        window.tick(nanoseconds);
    }
    void sleep(uint32_t ms) override { nanoseconds += uint64_t(ms) * 1'000'000; }

    uint64_t nanoseconds = 1'000'000'000;

private:
    sim::RegisterWindow& window;
};

class SimulatedWindowStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(card.valid());
        mapped = mmap(nullptr, card::registers::windowBytes, PROT_READ | PROT_WRITE, MAP_SHARED,
                      card.descriptor(), 0);
        ASSERT_NE(mapped, MAP_FAILED);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion in SetUp has failed, so the start value
        // MAP_FAILED keeps an unmade mapping from being unmapped.
        if (mapped != MAP_FAILED)
            munmap(mapped, card::registers::windowBytes);
    }
    int store(uint32_t word)
    {
        RegisterWindow window(mapped);
        return storeConfigurationWord(window, word, clock);
    }

    // The card is declared before the clock because the clock keeps a reference to it.
    sim::RegisterWindow card{0x30, 0x0B10, true, sim::RegisterWindow::nothingStored, false};
    TickingClock clock{card};
    void* mapped = MAP_FAILED;
};

TEST_F(SimulatedWindowStore, StoresTheWord)
{
    EXPECT_EQ(store(0x0801), 0);
    EXPECT_EQ(card.storedWord(), 0x0801u);
    EXPECT_EQ(card.storeCount(), 1u);
    EXPECT_EQ(store(0x2000), 0);
    EXPECT_EQ(card.storedWord(), 0x2000u);
}

TEST_F(SimulatedWindowStore, ErrorAndStallAbortAndKeepTheOldWord)
{
    ASSERT_EQ(store(0x0801), 0);
    card.setFault(sim::StoreFault::Error);
    EXPECT_EQ(store(0x1000), 1);
    card.tick(clock.nanoseconds); // the card takes the abort
    EXPECT_EQ(card.storedWord(), 0x0801u);

    card.setFault(sim::StoreFault::Stall);
    const uint64_t start = clock.nanoseconds;
    EXPECT_EQ(store(0x1000), 1);
    // The stalled store has to use up more than two simulated seconds before it gives up.
    EXPECT_GT(clock.nanoseconds - start, 2'000'000'000u);
    // The store has returned and no longer moves the clock, so the card needs this tick before its
    // state is read.
    card.tick(clock.nanoseconds);
    EXPECT_EQ(card.storedWord(), 0x0801u);
    EXPECT_FALSE(card.storeRunning());

    card.setFault(sim::StoreFault::None);
    // The same card takes a new word after both aborts.
    EXPECT_EQ(store(0x1000), 0);
    EXPECT_EQ(card.storedWord(), 0x1000u);
}

} // namespace
} // namespace orva
