/*
 * Checks which word of the polled block feeds which control, how a refresh hands the words out,
 * and how the pacing chooses between fast and slow reads. Controls are registered first and a
 * refresh then delivers from a block to each of them. The test blocks store in every word after
 * the header that word's own offset, so a received value tells where it was read. The pacing is
 * tested apart from the registry, by feeding it counter values.
 */
#include "orva/legacy/app/PollRegistry.h"

#include "orva/card/ControlVocabulary.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace orva::legacy
{

using namespace orva::card;
namespace
{

// Keeps each delivery as its own entry, so a test can count the updates as well as look at their
// words.
struct RecordingControl : PolledControl
{
    std::vector<std::vector<uint32_t>> updates;
    int reads = 0;
    void pollUpdate(const uint32_t* words, size_t bytes) override
    {
        // The size comes in bytes, four to a word. The words have to be copied, since the tests
        // pass temporary blocks that are gone after the refresh.
        updates.emplace_back(words, words + bytes / 4);
    }
    void pollRead() override { ++reads; }
};

std::vector<uint8_t> blockWith(uint32_t flags)
{
    std::vector<uint8_t> block(pollBlockSize, 0);
    std::memcpy(block.data() + 8, &flags, 4);
    // Every word holds its own offset, so a display shows where it was fed from.
    for (size_t offset = 12; offset + 4 <= pollBlockSize; offset += 4)
    {
        const uint32_t word = static_cast<uint32_t>(offset);
        std::memcpy(block.data() + offset, &word, 4);
    }
    return block;
}

TEST(PollRegistryTest, EachControlReadsItsOffset)
{
    PollRegistry registry;
    struct Case
    {
        uint16_t id;
        int offset;
        bool second;
    };
    // Offset -1 stands for a control without a word. Frequency counters take four bytes each from
    // counter 2 on: counter 16 is 14 places further, 0x2C4 + 56 = 0x2FC. Ids 78 and 80 give the
    // same offset, as two controls may share a word.
    const Case cases[] = {
        {CONTROL_LTCIN_POSITION, 0x18C, false},
        {CONTROL_LTCOUT_POSITION, 0x190, false},
        {CONTROL_OL1_ADAT_POSITION, 0x194, false},
        {162, 0x198, false},
        {CONTROL_CLOCKSOURCE, 0x19C, true},
        {CONTROL_CLOCKRATE, 0x1A0, true},
        {CONTROL_TRUELOCK_STATUS, 0x1AC, true},
        {CONTROL_DIGITALIN_RATE, 0x2B4, true},
        {CONTROL_SRC_RATIO, 0x2B8, true},
        {CONTROL_DIGITALIN_STATUS, 0x2BC, true},
        {CONTROL_FREQUENCY_COUNTER_2, 0x2C4, true},
        {CONTROL_FREQUENCY_COUNTER_16, 0x2FC, true},
        {60, 0x2D4, true},
        {94, 0x2F0, true},
        {59, 0x300, true},
        {93, 0x31C, true},
        {62, 0x340, true},
        {78, 0x350, true},
        {80, 0x350, true},
        {98, 0x35C, true},
        {107, 0x364, true},
        {108, 0x368, true},
        {109, 0x36C, true},
        {110, 0x370, true},
        {117, 0x3F4, true},
        {134, 0x414, true},
        {152, 0x420, true},
        {171, 0x424, true},
        {189, 0x430, true},
        {133, 0x434, true},
        {151, 0x440, true},
        {170, 0x444, true},
        {188, 0x450, true},
        {CONTROL_VOLUME, -1, false},
        {CONTROL_FREQUENCY_COUNTER_1, -1, false},
    };
    for (const Case& c : cases)
    {
        const auto slot = registry.slotFor(c.id, false, 0);
        EXPECT_EQ(slot.offset, c.offset) << c.id;
        // Without a word there is no table to compare.
        if (c.offset >= 0)
        {
            EXPECT_EQ(slot.secondTable, c.second) << c.id;
        }
    }
    // Counted kinds: by registration order and line kind.
    EXPECT_EQ(registry.slotFor(CONTROL_PEAKMETER, true, 3).offset, 0x00C + 24);
    // A record meter takes two words, so index 3 starts 24 bytes in. An output meter takes one, so
    // index 15 is 60 bytes in and is the last that fits.
    EXPECT_EQ(registry.slotFor(CONTROL_PEAKMETER, true, 3).words, 2);
    EXPECT_EQ(registry.slotFor(CONTROL_PEAKMETER, false, 15).offset, 0x10C + 60);
    EXPECT_EQ(registry.slotFor(CONTROL_PEAKMETER, false, 16).offset, -1);
    EXPECT_EQ(registry.slotFor(CONTROL_OVERLOAD, false, 31).offset, 0x1B4 + 124);
    EXPECT_EQ(registry.slotFor(CONTROL_OVERLOAD, false, 32).offset, -1);
    // Overrun counts of record lines and outputs have separate ranges: index 1 of the first lies
    // at 0x378, index 0 of the second at 0x3B4.
    EXPECT_EQ(registry.slotFor(CONTROL_OVERRUN_COUNT, true, 1).offset, 0x378);
    EXPECT_EQ(registry.slotFor(CONTROL_OVERRUN_COUNT, false, 0).offset, 0x3B4);
}

TEST(PollRegistryTest, TheSecondTableWaitsForItsFlagAndMetersAlwaysUpdate)
{
    PollRegistry registry;
    RecordingControl recordMeter, outputMeter, clock, aes50, olink2;
    registry.registerControl(CONTROL_PEAKMETER, true, &recordMeter);
    registry.registerControl(CONTROL_PEAKMETER, false, &outputMeter);
    registry.registerControl(CONTROL_CLOCKRATE, false, &clock);
    registry.registerControl(CONTROL_AES50_STATUS, false, &aes50);
    registry.registerControl(CONTROL_OL2_DEVICEID, false, &olink2);

    // With no flag set the meters are still fed, the record meter with both its words, while the
    // clock rate waits for the second table.
    registry.refresh(blockWith(0).data());
    ASSERT_EQ(recordMeter.updates.size(), 1u);
    EXPECT_EQ(recordMeter.updates[0], (std::vector<uint32_t>{0x00C, 0x010}));
    EXPECT_EQ(outputMeter.updates[0], (std::vector<uint32_t>{0x10C}));
    EXPECT_TRUE(clock.updates.empty());
    EXPECT_EQ(aes50.reads, 0);

    registry.refresh(blockWith(2).data());
    ASSERT_EQ(clock.updates.size(), 1u);
    EXPECT_EQ(clock.updates[0][0], 0x1A0u);
    // This control is served by pollRead, not judged by a delivered word, and that call too waits
    // for the flag.
    EXPECT_EQ(aes50.reads, 1);
    // Registered, but no word of the block feeds it.
    EXPECT_TRUE(olink2.updates.empty());
    EXPECT_EQ(olink2.reads, 0);
}

TEST(PollRegistryTest, ASecondControlForASlotReplacesTheFirstAndClearEmptiesAll)
{
    PollRegistry registry;
    RecordingControl first, second, meter;
    // The same control id twice means the same slot, so the later registration takes it over. The
    // registry is given plain pointers, so a control must exist for as long as refreshes can reach
    // it.
    registry.registerControl(CONTROL_CLOCKSOURCE, false, &first);
    registry.registerControl(CONTROL_CLOCKSOURCE, false, &second);
    registry.registerControl(CONTROL_PEAKMETER, false, &meter);
    registry.refresh(blockWith(2).data());
    EXPECT_TRUE(first.updates.empty());
    EXPECT_EQ(second.updates.size(), 1u);

    registry.clear();
    EXPECT_EQ(registry.registeredCount(), 0u);
    registry.refresh(blockWith(2).data());
    EXPECT_EQ(second.updates.size(), 1u);
    // After clearing, meters count from the first slot again.
    registry.registerControl(CONTROL_PEAKMETER, false, &meter);
    // If the count had gone on after clearing, the meter would sit in the second slot and receive
    // 0x110.
    registry.refresh(blockWith(0).data());
    EXPECT_EQ(meter.updates.back()[0], 0x10Cu);
}

TEST(PollRegistryTest, ControlsSharingAWordEachGetIt)
{
    // Frequency counters 6 and 7 lie where digital inputs 1 and 2 report their rates; the rate
    // converter ratios of inputs 5-8 and digital I/O 5-8 share theirs.
    struct Case
    {
        uint16_t first, second;
        uint32_t word;
    };
    // Different control ids at one offset are both kept, unlike a repeated id, which replaces. The
    // first pair is tried in both orders because the order of registration must not matter.
    const Case cases[] = {
        {CONTROL_FREQUENCY_COUNTER_6, CONTROL_DIGITALIN1_RATE, 0x2D4},
        {CONTROL_DIGITALIN1_RATE, CONTROL_FREQUENCY_COUNTER_6, 0x2D4},
        {CONTROL_FREQUENCY_COUNTER_7, CONTROL_DIGITALIN2_RATE, 0x2D8},
        {CONTROL_DIGITALIN5_SRC_RATIO, CONTROL_DIO5_SRC_RATIO, 0x350},
    };
    for (const Case& c : cases)
    {
        PollRegistry registry;
        RecordingControl first, second;
        registry.registerControl(c.first, false, &first);
        registry.registerControl(c.second, false, &second);
        EXPECT_EQ(registry.registeredCount(), 2u) << c.first << " " << c.second;
        registry.refresh(blockWith(2).data());
        ASSERT_EQ(first.updates.size(), 1u) << c.first << " " << c.second;
        ASSERT_EQ(second.updates.size(), 1u) << c.first << " " << c.second;
        EXPECT_EQ(first.updates[0][0], c.word);
        EXPECT_EQ(second.updates[0][0], c.word);
    }
}

TEST(SlowReadPacingTest, SlowReadsFollowTheCounter)
{
    SlowReadPacing pacing;
    EXPECT_TRUE(pacing.takeSlowRead()); // the first tick
    // Taking the slow read uses it up, whereas slowReadNext below just looks.
    EXPECT_FALSE(pacing.takeSlowRead());
    // The count starts from 0 and the interval is 2,500,000, so this reading neither asks for a
    // slow read nor moves the starting point.
    pacing.afterRead(1'000'000);
    EXPECT_FALSE(pacing.slowReadNext());
    pacing.afterRead(2'500'000); // exactly the interval: not more than it
    EXPECT_FALSE(pacing.slowReadNext());
    pacing.afterRead(2'500'001);
    EXPECT_TRUE(pacing.takeSlowRead());
    // The reading that exceeded the interval becomes the new starting point.
    EXPECT_EQ(pacing.lastSlowCounter(), 2'500'001u);

    // The driver restarted: the count starts again from the new value.
    pacing.afterRead(100);
    EXPECT_EQ(pacing.lastSlowCounter(), 100u);
    EXPECT_FALSE(pacing.slowReadNext());
    // Counted from 100, this is again exactly 2,500,000, and one more is needed.
    pacing.afterRead(2'500'100);
    EXPECT_FALSE(pacing.slowReadNext());
    pacing.afterRead(2'500'101);
    EXPECT_TRUE(pacing.slowReadNext());
}

} // namespace
} // namespace orva::legacy
