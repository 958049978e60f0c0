/*
 * Runs the adapter list model against a scripted driver and an in-memory table of configuration
 * words, with no dialog involved. Each test registers its cards first and then calls model(),
 * whose first call opens the API and builds the model. From there the tests select rows, move
 * cards and change modes, and read the outcome from the row labels and the model's entries.
 * Applying the settings is checked through the list of words that reached the table, in order.
 */
#include "orva/dialogs/AdapterSettingsModel.h"

#include "FakeStoreCard.h"
#include "ScriptedDevice.h"
#include "orva/dialogs/ConfigurationWord.h"
#include "orva/driver/CMixerAPI.h"

#include <gtest/gtest.h>
#include <map>

namespace orva
{
namespace
{

using testing::ScriptedDevice;
namespace cw = configuration_word;

// Cards' words by adapter; a missing adapter keeps none.
class FakeWords : public ConfigurationWords
{
public:
    // The presence of a key, not its value, makes a card one that keeps a word: a card holding
    // cw::none still counts, a card without an entry does not.
    std::map<int, uint32_t> stored;
    std::vector<std::pair<int, uint32_t>> stores;
    // cardStoresWord() takes no adapter and answers for the one read last, so a read has to come
    // first. The start value -1 matches no card.
    int lastRead = -1;

    uint32_t ReadConfigurationWord(int adapter) override
    {
        lastRead = adapter;
        const auto it = stored.find(adapter);
        return it == stored.end() ? cw::none : it->second;
    }
    bool cardStoresWord() const override { return stored.contains(lastRead); }
    int StoreConfigurationWord(int adapter, uint32_t word) override
    {
        // Fails the test if the caller stores to an adapter other than the one it has just read,
        // because the answer of cardStoresWord() would then belong to another card.
        EXPECT_EQ(adapter, lastRead);
        stores.emplace_back(adapter, word);
        // Keeps the new word, so that a later read returns it as a real card would.
        stored[adapter] = word;
        return 0;
    }
};

class AdapterSettingsModelTest : public ::testing::Test
{
protected:
    // Leaving out the word gives a card that cannot keep one, which differs from passing cw::none,
    // a card that can but holds nothing yet. Every card sits on bus 2, which shows in a label only
    // when the slot is 0.
    void addCard(int adapter, uint16_t deviceId, uint32_t slot, std::optional<uint32_t> word = std::nullopt)
    {
        device.addAdapter(adapter, deviceId, 2, slot);
        if (word)
            words.stored[adapter] = *word;
    }
    AdapterSettingsModel& model()
    {
        // Built on first use, so a test must add its cards before it calls model(), labels() or
        // offeredModes().
        if (!built)
        {
            api.Open();
            built = std::make_unique<AdapterSettingsModel>(api, words, clock);
        }
        return *built;
    }
    std::vector<std::string> labels()
    {
        std::vector<std::string> shown;
        // An empty row appears as "-", which lets a test compare the gaps as well as the cards.
        for (int row = 0; row < 8; ++row)
            shown.push_back(model().rowLabel(row).value_or("-"));
        return shown;
    }
    std::vector<bool> offeredModes()
    {
        std::vector<bool> offered;
        for (int k = 0; k < 6; ++k)
            offered.push_back(model().modeOffered(k));
        return offered;
    }

    ScriptedDevice device;
    FakeWords words;
    testing::FakeStoreCard clock;
    CMixerAPI api{device};
    // Declared last and so destroyed first, before the API, the words and the clock it was built
    // from.
    std::unique_ptr<AdapterSettingsModel> built;
};

// Without stored words a card's row is its adapter index, so adapter 2 stands in row 2 as "3:" and
// row 1 stays empty. Slot 0 is labelled by bus instead of slot.
TEST_F(AdapterSettingsModelTest, CardsWithoutWordsStandInIndexOrder)
{
    addCard(0, 0x24, 3);
    addCard(2, 0x24, 0);
    const std::vector<std::string> expected = {
        "1: Orva Tessel in Slot 3", "-", "3: Orva Tessel in Bus 2", "-", "-", "-", "-", "-"};
    EXPECT_EQ(labels(), expected);
    EXPECT_EQ(model().entry(2).channelMode, 16);
    EXPECT_EQ(model().selectedAdapter(), 0);
    // Neither card keeps a word, so saving has nowhere to write.
    model().ApplySettings(false);
    EXPECT_TRUE(words.stores.empty());
}

TEST_F(AdapterSettingsModelTest, StoredWordsGiveTheOrderAndModes)
{
    // The low byte of the word is the row and the next byte the mode: compose(8, 1) puts adapter 0
    // in row 1 with 8 channels, and adapter 1 takes row 0.
    addCard(0, 0x28, 1, cw::compose(8, 1));
    addCard(1, 0x33, 2, cw::compose(4, 0));
    EXPECT_EQ(labels()[0], "1: Orva Sela-A in Slot 2");
    EXPECT_EQ(labels()[1], "2: Orva Tessel-e in Slot 1");
    // The first present adapter is selected, wherever it stands.
    EXPECT_EQ(model().selectedAdapter(), 0);
    EXPECT_EQ(model().selectedRow(), 1);
    EXPECT_EQ(model().entry(0).channelMode, 8);
}

// A move into an occupied row swaps the two cards, while a move into an empty one leaves a gap
// behind. Adapter 0 goes from row 0 to 1 by a swap, then to the empty row 2. The two moves up
// bring it back through the gap in row 1 and past adapter 1, so both cards end where they began.
TEST_F(AdapterSettingsModelTest, MovingSwapsOrLeavesTheRowEmpty)
{
    addCard(0, 0x28, 1);
    addCard(1, 0x28, 2);
    model().MoveDown();
    EXPECT_EQ(labels()[0], "1: Orva Tessel-e in Slot 2");
    EXPECT_EQ(labels()[1], "2: Orva Tessel-e in Slot 1");
    EXPECT_EQ(model().selectedRow(), 1);
    model().MoveDown();
    EXPECT_EQ(labels()[1], "-");
    EXPECT_EQ(labels()[2], "3: Orva Tessel-e in Slot 1");
    model().MoveUp();
    model().MoveUp();
    EXPECT_EQ(labels()[0], "1: Orva Tessel-e in Slot 1");
    EXPECT_EQ(labels()[1], "2: Orva Tessel-e in Slot 2");
}

TEST_F(AdapterSettingsModelTest, MovesStopAtBothEnds)
{
    addCard(0, 0x28, 1);
    addCard(7, 0x28, 2);
    EXPECT_FALSE(model().canMoveUp());
    EXPECT_TRUE(model().canMoveDown());
    // A move beyond the first row is ignored, so the position stays 0 and does not wrap round.
    model().MoveUp();
    EXPECT_EQ(model().entry(0).position, 0);
    model().SelectRow(7);
    EXPECT_EQ(model().selectedAdapter(), 7);
    EXPECT_TRUE(model().canMoveUp());
    EXPECT_FALSE(model().canMoveDown());
    model().SelectRow(4); // an empty row selects nothing new
    EXPECT_EQ(model().selectedAdapter(), 7);
}

// The default is 16 channels, cut to what the card can do: 4 for 0x34, 8 for 0x33 and the full 16
// for 0x28.
TEST_F(AdapterSettingsModelTest, WithoutAWordTheModeIsAtMostTheCardsLargest)
{
    addCard(0, 0x34, 1, cw::none);
    addCard(1, 0x33, 2, cw::none);
    addCard(2, 0x28, 3, cw::none);
    EXPECT_EQ(model().entry(0).channelMode, 4);
    EXPECT_TRUE(model().modeChosen(1));
    EXPECT_EQ(model().entry(1).channelMode, 8);
    EXPECT_EQ(model().entry(2).channelMode, 16);
    model().ApplySettings(false);
    // All three cards held none, so each composed word counts as a change. Adapter 1 gives 8
    // channels in row 1, which is 0x0801.
    const std::vector<std::pair<int, uint32_t>> expected = {{0, 0x0400}, {1, 0x0801}, {2, 0x1002}};
    EXPECT_EQ(words.stores, expected);
}

TEST_F(AdapterSettingsModelTest, ModesOfferedPerModel)
{
    addCard(0, 0x34, 1, cw::compose(4, 0));
    addCard(1, 0x33, 2);
    addCard(2, 0x28, 3);
    addCard(3, 0x35, 4);
    addCard(4, 0x6014, 5);
    addCard(5, 0x14, 6);
    EXPECT_EQ(offeredModes(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_TRUE(model().modeChosen(1));
    model().SelectRow(1);
    EXPECT_EQ(offeredModes(), (std::vector<bool>{true, true, true, false, false, false}));
    model().SelectRow(2);
    EXPECT_EQ(offeredModes(), std::vector<bool>(6, true));
    EXPECT_TRUE(model().modeChosen(3)); // 16 without a stored word
    // These two models have no choice of mode at all, so the whole group is hidden and no single
    // mode is offered.
    for (int row : {3, 4})
    {
        model().SelectRow(row);
        EXPECT_FALSE(model().channelModesShown()) << row;
        EXPECT_EQ(offeredModes(), std::vector<bool>(6, false));
    }
    model().SelectRow(5);
    EXPECT_TRUE(model().channelModesShown());
}

TEST_F(AdapterSettingsModelTest, SaveWritesOnlyChangedWords)
{
    addCard(0, 0x28, 1, cw::compose(16, 0));
    addCard(1, 0x30, 2, cw::compose(32, 1));
    // Both words compose to exactly what was read, so nothing is written.
    model().ApplySettings(false);
    EXPECT_TRUE(words.stores.empty());

    model().SelectRow(1);
    model().SetChannelMode(8);
    model().ApplySettings(false);
    // Only the mode byte changes, from 32 to 8. The row byte stays 1, and adapter 0 is left alone.
    const std::vector<std::pair<int, uint32_t>> expected = {{1, 0x0801}};
    EXPECT_EQ(words.stores, expected);
}

TEST_F(AdapterSettingsModelTest, ClearingWritesNoneToEveryCardThatKeepsAWord)
{
    addCard(0, 0x28, 1, cw::compose(16, 0));
    addCard(1, 0x30, 2, cw::none);
    addCard(2, 0x24, 3);
    model().ApplySettings(true);
    // Adapter 1 keeps words but already holds none, and adapter 2 keeps none at all, so only
    // adapter 0 is written.
    const std::vector<std::pair<int, uint32_t>> expected = {{0, cw::none}};
    EXPECT_EQ(words.stores, expected);
}

TEST_F(AdapterSettingsModelTest, IdentifyPulsesOnlyAZephra)
{
    addCard(0, 0x28, 1);
    addCard(1, 0x2614, 2);
    model().IdentifyAdapter(0);
    EXPECT_TRUE(device.sets().empty());
    const uint32_t before = clock.milliseconds;
    model().IdentifyAdapter(1);
    const card::ControlAddress identify = card::lineControl(card::LINE_ZEPHRA, card::CONTROL_IDENTIFY);
    const std::vector<ScriptedDevice::Set> expected = {{1, identify, 1}, {1, identify, 0}};
    EXPECT_EQ(device.sets(), expected);
    // The clock moves only when it is read or slept on, so the pulse length can be checked exactly
    // and without real waiting.
    EXPECT_EQ(clock.milliseconds - before, 32u);
}

} // namespace
} // namespace orva
