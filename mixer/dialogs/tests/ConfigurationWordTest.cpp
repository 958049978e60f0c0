/*
 * Checks configuration words on three levels: the rules for which cards keep one and how it is
 * packed, the store handshake on a register window, and the class that reaches that window through
 * the driver. The fake card is both the memory and the clock. Its state machine takes a step at
 * each clock reading, so the polling of the code under test drives the handshake and no real time
 * passes. Stores report 0 for success and 1 for failure.
 */
#include "orva/dialogs/ConfigurationWord.h"

#include "FakeStoreCard.h"
#include "ScriptedDevice.h"
#include "orva/dialogs/ConfigurationWordStore.h"
#include "orva/dialogs/ConfigurationWords.h"
#include "orva/driver/CMixerAPI.h"

#include <gtest/gtest.h>

namespace orva
{
namespace
{

using testing::FakeStoreCard;
namespace cw = configuration_word;
namespace r = card::registers;

// Packs the revision as the window holds it, major number in the low byte and minor number above
// it: 12.11 becomes 0x0B0C.
constexpr uint16_t firmware(int major, int minor)
{
    return uint16_t(major | (minor << 8));
}

TEST(ConfigurationWord, WhichCardsStoreOne)
{
    struct Case
    {
        uint16_t windowId;
        uint16_t firmware;
        bool stores;
    };
    // For 0x28, 0x29 and 0x30 the firmware decides, from 12.11 on. The major number counts first:
    // 13.0 passes despite its minor 0, and 11.40 fails despite its 40. The models listed with
    // firmware 0 and true need no minimum, while 0x24 keeps no word even at 20.0.
    const Case cases[] = {
        {0x28, firmware(12, 10), false},
        {0x28, firmware(12, 11), true},
        {0x29, firmware(12, 63), true},
        {0x30, firmware(13, 0), true},
        {0x30, firmware(11, 40), false},
        {0x28, firmware(9, 0), false},
        {0x14, 0, true},
        {0x2614, 0, true},
        {0x6014, 0, true},
        {0x33, 0, true},
        {0x34, 0, true},
        {0x35, 0, true},
        {0x24, firmware(20, 0), false},
        {0x00, 0, false},
        // Bits 14 and 15 of the revision are not part of the minor number.
        {0x28, uint16_t(firmware(12, 10) | 0xC000), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cw::cardStoresWord(c.windowId, c.firmware), c.stores)
            << std::hex << c.windowId << " " << c.firmware;
}

// Offering modes and keeping a word are separate questions: 0x35 and 0x6014 keep a word, as the
// table above shows, but have no modes to choose.
TEST(ConfigurationWord, ModesPerModel)
{
    for (uint16_t id : {0x28, 0x29, 0x30, 0x33, 0x34, 0x14, 0x2614, 0x2714, 0x3114})
        EXPECT_TRUE(cw::offersChannelModes(id)) << id;
    for (uint16_t id : {0x35, 0x6014, 0x24, 0x00})
        EXPECT_FALSE(cw::offersChannelModes(id)) << id;
}

TEST(ConfigurationWord, ComposesPositionAndMode)
{
    // 24 is 0x18 and goes into the second byte, with the position 3 in the low byte.
    EXPECT_EQ(cw::compose(24, 3), 0x1803u);
    EXPECT_EQ(cw::positionOf(0x1803), 3);
    EXPECT_EQ(cw::channelModeOf(0x1803), 24);
    // Each part is cut to eight bits, so an oversized position cannot spill into the mode: 0x1FF
    // becomes 0xFF and 0x102 becomes 0x02.
    EXPECT_EQ(cw::compose(0x1FF, 0x102), 0xFF02u);
}

class StoreTest : public ::testing::Test
{
protected:
    // The card is passed twice, as the memory behind the window and as the clock. Without the
    // clock readings its state machine would stand still.
    int store(uint32_t word)
    {
        RegisterWindow window(card.window());
        return storeConfigurationWord(window, word, card);
    }
    FakeStoreCard card;
};

TEST_F(StoreTest, CompletesAfterTheBusyBitsClear)
{
    EXPECT_EQ(store(0x1002), 0);
    EXPECT_EQ(card.word(r::configurationWord), 0x1002u);
    EXPECT_EQ(card.word(r::storePrepare), 0xA0u);
    // The fake clears a start command once it has seen it, so the list shows that the store was
    // started exactly once.
    EXPECT_EQ(card.commandsSeen, std::vector<uint32_t>{0x40});
    EXPECT_EQ(card.storedWords, std::vector<uint32_t>{0x1002});
}

TEST_F(StoreTest, StatusBit14SelectsTheOtherStart)
{
    // Set before the store begins; the fake changes only the busy and error bits, so this bit
    // survives the whole handshake.
    card.setWord(r::storeStatus, r::statusStartSelect);
    EXPECT_EQ(store(0x2001), 0);
    EXPECT_EQ(card.commandsSeen, std::vector<uint32_t>{0x60});
}

// Two busy phases of 1900 ms take 3800 ms together, well over the limit of two seconds. The store
// succeeds only because the limit is counted anew when the busy bits change from 1 to 2.
TEST_F(StoreTest, EachChangeOfTheBusyBitsRestartsTheTwoSecondWindow)
{
    card.busyPhaseMs = 1900;
    const uint32_t start = card.milliseconds;
    EXPECT_EQ(store(0x1000), 0);
    EXPECT_GT(card.milliseconds - start, 3800u);
}

TEST_F(StoreTest, ErrorAborts)
{
    card.behaviour = FakeStoreCard::Behaviour::Error;
    EXPECT_EQ(store(0x1000), 1);
    // The abort command is still in the register because the fake clears only start commands.
    EXPECT_EQ(card.word(r::storeCommand), r::storeAbort);
    EXPECT_TRUE(card.storedWords.empty());
}

// Covers busy bits that never clear and busy bits that never appear; both have to end in the same
// timeout. Each case gets a new card, so no register or clock value carries over.
TEST_F(StoreTest, StallAbortsAfterTwoSeconds)
{
    for (auto behaviour : {FakeStoreCard::Behaviour::Stalls, FakeStoreCard::Behaviour::NeverStarts})
    {
        FakeStoreCard stalled;
        stalled.behaviour = behaviour;
        const uint32_t start = stalled.milliseconds;
        RegisterWindow window(stalled.window());
        EXPECT_EQ(storeConfigurationWord(window, 0x1000, stalled), 1);
        EXPECT_EQ(stalled.word(r::storeCommand), r::storeAbort);
        const uint32_t elapsed = stalled.milliseconds - start;
        EXPECT_GT(elapsed, 2000u);
        // Each clock reading adds 1 ms, so the upper bound leaves room for only a few readings
        // beyond the two seconds.
        EXPECT_LT(elapsed, 2010u);
    }
}

class CardWordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.addAdapter(0, 0x28);
        device.registerWindow = card.window();
        // A fatal failure here keeps the test body from running on an API that did not open.
        ASSERT_EQ(api.Open(), 0);
    }
    testing::ScriptedDevice device;
    FakeStoreCard card;
    CMixerAPI api{device};
    CardConfigurationWords words{api, card};
};

TEST_F(CardWordsTest, ReadsTheWordOfACardThatKeepsOne)
{
    card.setIdentity(0x28, firmware(12, 11));
    card.setWord(r::configurationWord, 0x0803);
    EXPECT_EQ(words.ReadConfigurationWord(0), 0x0803u);
    EXPECT_TRUE(words.cardStoresWord());
    EXPECT_EQ(device.countRequests(card::IOCTL_MAP_ADAPTER_MEMORY), 1u);
    // The window is released again within the read itself and not held for a later store.
    EXPECT_EQ(device.countRequests(card::IOCTL_UNMAP_ADAPTER_MEMORY), 1u);
}

TEST_F(CardWordsTest, OlderFirmwareKeepsNoWordAndRefusesTheStore)
{
    card.setIdentity(0x28, firmware(12, 10));
    card.setWord(r::configurationWord, 0x0803);
    EXPECT_EQ(words.ReadConfigurationWord(0), cw::none);
    EXPECT_FALSE(words.cardStoresWord());
    // The refusal must leave the register as it was, and every mapping made on the way must be
    // undone.
    EXPECT_EQ(words.StoreConfigurationWord(0, 0x1000), 1);
    EXPECT_EQ(card.word(r::configurationWord), 0x0803u);
    EXPECT_EQ(device.countRequests(card::IOCTL_MAP_ADAPTER_MEMORY),
              device.countRequests(card::IOCTL_UNMAP_ADAPTER_MEMORY));
}

TEST_F(CardWordsTest, StoresThroughTheWindow)
{
    card.setIdentity(0x33, 0);
    words.ReadConfigurationWord(0);
    EXPECT_EQ(words.StoreConfigurationWord(0, 0x0401), 0);
    EXPECT_EQ(card.storedWords, std::vector<uint32_t>{0x0401});
    // One release for the read and one for the store.
    EXPECT_EQ(device.countRequests(card::IOCTL_UNMAP_ADAPTER_MEMORY), 2u);
}

TEST_F(CardWordsTest, UnmappableWindowMeansNoWord)
{
    card.setIdentity(0x33, 0);
    // This first read succeeds and finds a card that keeps a word, so the false below shows that a
    // failed mapping replaces the earlier answer.
    words.ReadConfigurationWord(0);
    device.registerWindow = nullptr;
    EXPECT_EQ(words.ReadConfigurationWord(0), cw::none);
    EXPECT_FALSE(words.cardStoresWord());
    EXPECT_EQ(words.StoreConfigurationWord(0, 0x0401), 1);
}

} // namespace
} // namespace orva
