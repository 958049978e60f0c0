/*
 * Drives DriverOptions without a window, against fake cards that hold their settings in a map,
 * count writes and can be told to fail. Each test builds a Dialog, which enumerates the fakes and
 * so loads the first listed card, then makes the calls the real dialog's controls would make. The
 * results are read in three places: the view, the fake's stored settings and the collected
 * messages. Failure flags are set after construction, so the first load has succeeded by then.
 */
#include "orva/options/DriverOptions.h"

#include "FakeDeviceList.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace orva::options;
using orva::options::testing::card;
using orva::options::testing::FakeCard;
using orva::options::testing::FakeDeviceList;

// The two cards differ in their MIDI default: device 0030 starts with it off, 0033 with it on.
// Tests rely on this to tell which card's defaults are shown.
constexpr const char* tesselE50 = "PCI\\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01";
constexpr const char* selaA = "PCI\\VEN_1E7B&DEV_0033&SUBSYS_00331E7B&REV_01";

// The member order matters: options is built last because it uses the device list and its callback
// fills messages, and it is destroyed first for the same reason.
struct Dialog
{
    explicit Dialog(std::vector<FakeCard> cards)
        : devices(std::move(cards)),
          options(devices, [this](const OptionsMessage& m) { messages.push_back(m); })
    {
        options.enumerate();
    }
    // Counts all the fakes, not the listed lines: a fake that is not listed still takes an index.
    FakeCard& card(size_t i) { return devices.cards[i]; }

    FakeDeviceList devices;
    std::vector<OptionsMessage> messages;
    DriverOptions options;
};

TEST(DriverOptionsTest, ListsOnlyTheMakersCardsInOrderAndLoadsTheFirst)
{
    // The first fake has another vendor and the fourth has device digits 0000, so neither gets a
    // line. Device 6014 has no name in the table but is the maker's, so it is listed as
    // "Unknown!".
    Dialog d({card("PCI\\VEN_8086&DEV_A348", "PCI bus 0, device 31, function 3"),
              card(tesselE50, "PCI bus 3, device 0, function 0", 3),
              card(selaA, "PCI bus 5, device 0, function 0"),
              card("PCI\\VEN_1E7B&DEV_0000&SUBSYS_00001E7B", "PCI bus 6, device 0, function 0"),
              card("PCI\\VEN_1E7B&DEV_6014&SUBSYS_60141E7B", "PCI bus 8, device 0, function 0"),
              card("PCI\\VEN_1E7B&DEV_0020", "PCI bus 9, device 0, function 0", 6)});
    const std::vector<std::string> expected = {
        "Orva Tessel-e-50 at (PCI bus 3, device 0, function 0) in PCI Slot 3",
        "Orva Sela-A at (PCI bus 5, device 0, function 0)",
        "Unknown! at (PCI bus 8, device 0, function 0)",
        "OrvaTWO-A at (PCI bus 9, device 0, function 0) in PCI Slot 6",
    };
    EXPECT_EQ(d.options.lines(), expected);
    EXPECT_EQ(d.options.currentCard(), 0);
    EXPECT_TRUE(d.options.view().cardLoaded);
}

TEST(DriverOptionsTest, ACardWithoutSettingsShowsItsDefaultsAndLoadingWritesNothing)
{
    Dialog d({card(tesselE50), card(selaA), card("PCI\\VEN_1E7B&DEV_0020")});
    struct Case
    {
        int index;
        bool midi;
    };
    // Going back to card 0 at the end shows that its MIDI default is worked out afresh and not
    // left over from card 2.
    for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {2, true}, {0, false}})
    {
        d.options.load(c.index);
        EXPECT_TRUE(d.options.view().topology) << c.index;
        EXPECT_EQ(d.options.view().midi, c.midi) << c.index;
        EXPECT_EQ(d.options.view().waveText, "8") << c.index;
        EXPECT_EQ(d.options.view().deviceCount, 16u) << c.index;
    }
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(d.card(i).writes, 0) << i;
    EXPECT_TRUE(d.messages.empty());
}

TEST(DriverOptionsTest, StoredValuesAreShownAndClicksWriteAtOnce)
{
    Dialog d(
        {card(tesselE50, "l", 0, {{"Topology", 0}, {"MIDI", 1}, {"DeviceCount", 32}, {"NumWaveDevices", 12}}),
         card(selaA)});
    EXPECT_FALSE(d.options.view().topology);
    EXPECT_TRUE(d.options.view().midi);
    EXPECT_EQ(d.options.view().waveText, "12");
    // Loading put 12 into the field, and since a count was already stored it was written again,
    // unchanged.
    EXPECT_EQ(d.card(0).writes, 1); // the field's change keeps the stored value in step

    d.options.load(1);
    d.options.midiClicked(false);
    d.options.topologyClicked(false);
    // Topology returns to its default here and is still written, unlike a wave count equal to the
    // default. With the MIDI click that makes three writes.
    d.options.topologyClicked(true);
    EXPECT_EQ(d.card(1).settings.at("MIDI"), 0u);
    EXPECT_EQ(d.card(1).settings.at("Topology"), 1u);
    EXPECT_EQ(d.card(1).writes, 3);
    EXPECT_FALSE(d.options.view().midi);
    EXPECT_TRUE(d.messages.empty());
}

// (stored NumWaveDevices, stored DeviceCount, typed text) -> (field, value stored afterwards).
TEST(DriverOptionsTest, TheWaveDeviceFieldKeepsItsRangeAndTheDefaultOutOfTheStore)
{
    // An empty stored or deviceCount means the card has no such value, and an empty typed means
    // the field is not touched. An empty written means that no count is in the store at the end.
    struct Case
    {
        std::optional<uint32_t> stored;
        std::optional<uint32_t> deviceCount;
        std::optional<std::string> typed;
        std::string shown;
        std::optional<uint32_t> written;
    };
    // Device counts 16, 24 and 32 allow 8, 12 and 16 wave devices. With 24, typing 13 gives 12,
    // which is stored because it is not the default 8. Typing 99 with 16 gives 8, which is stored
    // only if the card already had a count, as in the row that starts with 4.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, std::nullopt, "8", std::nullopt}, // loading alone writes nothing
        {12, 16, std::nullopt, "8", 8},                                // clamped on loading, and stored
        {0, 16, std::nullopt, "1", 1},
        {16, 32, std::nullopt, "16", 16},
        {std::nullopt, std::nullopt, "0", "1", 1},
        {std::nullopt, std::nullopt, "", "1", 1},
        {std::nullopt, std::nullopt, "abc", "1", 1},
        {std::nullopt, std::nullopt, "4", "4", 4},
        {std::nullopt, std::nullopt, "99", "8", std::nullopt}, // the limit is the default here
        {std::nullopt, std::nullopt, "99999999999999999999", "8", std::nullopt},
        {4, 16, "99", "8", 8}, // a stored value follows the field
        {5, std::nullopt, "8", "8", 8},
        {std::nullopt, 32, "16", "16", 16},
        {std::nullopt, 32, "17", "16", 16},
        {std::nullopt, 24, "12", "12", 12},
        {std::nullopt, 24, "13", "12", 12},
        // A channel count the driver does not take limits the field as the driver's default does.
        {0xFFFFFFFF, 1000, std::nullopt, "8", 8},
        {0xFFFFFFFF, 1000, "102", "8", 8},
        {std::nullopt, 1000, "102", "8", std::nullopt},
        {std::nullopt, 20, "9", "8", std::nullopt},
        {12, 48, std::nullopt, "8", 8},
    };
    for (const Case& c : cases)
    {
        std::map<std::string, uint32_t> settings;
        if (c.stored)
            settings["NumWaveDevices"] = *c.stored;
        if (c.deviceCount)
            settings["DeviceCount"] = *c.deviceCount;
        // The settings must be in the fake before this line, since building the Dialog already
        // loads the card.
        Dialog d({card(selaA, "l", 0, settings)});
        if (c.typed)
            d.options.waveTextChanged(*c.typed);
        const std::string label = (c.stored ? std::to_string(*c.stored) : "-") + " / " +
                                  (c.deviceCount ? std::to_string(*c.deviceCount) : "-") + " / " +
                                  c.typed.value_or("(not typed)");
        EXPECT_EQ(d.options.view().waveText, c.shown) << label;
        const auto it = d.card(0).settings.find("NumWaveDevices");
        // A missing value is compared as an empty optional, so a default written by mistake fails
        // the test just as a wrong number does.
        EXPECT_EQ(it != d.card(0).settings.end() ? std::optional<uint32_t>(it->second) : std::nullopt,
                  c.written)
            << label;
    }
}

TEST(DriverOptionsTest, TheUpDownStepsWithinTheRange)
{
    // From 7 the first step gives 8 and the second would give 9, which is held at 8. Later, 1 - 1
    // = 0 is raised to 1. The 8 is stored although it is the default, because the card already had
    // a count.
    Dialog d({card(selaA, "l", 0, {{"DeviceCount", 16}, {"NumWaveDevices", 7}})});
    d.options.waveStepped(+1);
    EXPECT_EQ(d.options.view().waveText, "8");
    d.options.waveStepped(+1);
    EXPECT_EQ(d.options.view().waveText, "8");
    EXPECT_EQ(d.card(0).settings.at("NumWaveDevices"), 8u);
    d.options.waveTextChanged("1");
    d.options.waveStepped(-1);
    EXPECT_EQ(d.options.view().waveText, "1");
    EXPECT_EQ(d.card(0).settings.at("NumWaveDevices"), 1u);
}

TEST(DriverOptionsTest, FailedWritesSayWhereAndTakeTheChangeBack)
{
    struct Case
    {
        bool writeOpenFails, createFails, setFails;
        bool topology; // which box is clicked
        OptionsMessage message;
    };
    // The message depends on the step that fails. Opening the key names the clicked box's handler
    // and is owned by the dialog; creating the key and setting the value are not, and a failed set
    // has the value's name as its caption.
    const std::vector<Case> cases = {
        {true,
         false,
         false,
         true,
         {"OnBnClickedTopologyDriver: SetupDiOpenDevRegKey Failed!", "Error", true}},
        {true, false, false, false, {"OnBnClickedMIDIDriver: SetupDiOpenDevRegKey Failed!", "Error", true}},
        {false, true, false, true, {"WriteRegValue: RegCreateKeyEx Failed!", "Settings", false}},
        {false, false, true, false, {"RegSetValueEx Failed!", "MIDI", false}},
        {false, false, true, true, {"RegSetValueEx Failed!", "Topology", false}},
    };
    for (const Case& c : cases)
    {
        Dialog d({card(selaA)});
        d.card(0).writeOpenFails = c.writeOpenFails;
        d.card(0).createFails = c.createFails;
        d.card(0).setFails = c.setFails;
        if (c.topology)
            d.options.topologyClicked(false);
        else
            d.options.midiClicked(false);
        // Stops the test here unless there is exactly one message, as the next line reads the
        // first.
        ASSERT_EQ(d.messages.size(), 1u) << c.message.text;
        EXPECT_EQ(d.messages[0], c.message);
        // Both boxes are on by default for this card, so the refused click to off must show as on
        // again.
        EXPECT_TRUE(d.options.view().topology) << c.message.text;
        EXPECT_TRUE(d.options.view().midi) << c.message.text;
        EXPECT_TRUE(d.card(0).settings.empty()) << c.message.text;
    }
}

TEST(DriverOptionsTest, AStoreRefusingTheWaveCountSaysSoOnceAndTheFieldShowsTheStore)
{
    Dialog d({card(selaA, "l", 0, {{"NumWaveDevices", 3}})});
    d.card(0).createFails = true;
    // Each refused number puts the stored 3 back into the field, but only the first of the three
    // brings up a message.
    for (const char* typed : {"5", "6", "7"})
    {
        d.options.waveTextChanged(typed);
        EXPECT_EQ(d.options.view().waveText, "3") << typed;
    }
    EXPECT_EQ(d.messages,
              (std::vector<OptionsMessage>{{"WriteRegValue: RegCreateKeyEx Failed!", "Settings", false}}));
    EXPECT_EQ(d.card(0).settings.at("NumWaveDevices"), 3u);

    // A key that cannot be opened for writing takes the number silently.
    d.card(0).writeOpenFails = true;
    // createFails is still set, yet the failed opening decides the outcome: the field keeps 2 and
    // no second message comes.
    d.options.waveTextChanged("2");
    EXPECT_EQ(d.options.view().waveText, "2");
    EXPECT_EQ(d.messages.size(), 1u);
}

TEST(DriverOptionsTest, AKeyThatCannotBeReadLeavesTheControlsAsTheyWere)
{
    // The first card shows topology off and MIDI on, the opposite of the second card's defaults in
    // both, so either box would give away a view that had been refilled.
    Dialog d({card(selaA, "l", 0, {{"Topology", 0}}), card(tesselE50)});
    d.card(1).readOpenFails = true;
    d.options.load(1);
    EXPECT_EQ(d.options.currentCard(), 1);
    EXPECT_FALSE(d.options.view().topology);
    EXPECT_TRUE(d.options.view().midi);
    EXPECT_EQ(d.card(1).writes, 0);
}

TEST(DriverOptionsTest, WithoutCardsNothingIsLoadedAndNothingWritten)
{
    // With no card listed, every call below must do nothing, even load(0), and the current card
    // stays -1, the value for which the dialog selects no row.
    Dialog d({card("PCI\\VEN_8086&DEV_A348")});
    EXPECT_TRUE(d.options.lines().empty());
    EXPECT_FALSE(d.options.view().cardLoaded);
    d.options.midiClicked(false);
    d.options.waveTextChanged("3");
    d.options.waveStepped(1);
    d.options.load(0);
    EXPECT_EQ(d.options.currentCard(), -1);
    EXPECT_EQ(d.card(0).writes, 0);
    EXPECT_TRUE(d.messages.empty());
}

TEST(DriverOptionsTest, NoMoreThanTheTablesCardsAreListed)
{
    std::vector<FakeCard> many;
    // The number of fakes has to stay above DriverOptions::maxCards, or the limit is never
    // reached.
    for (int i = 0; i < 300; ++i)
        many.push_back(card(selaA));
    Dialog d(std::move(many));
    EXPECT_EQ(d.options.lines().size(), DriverOptions::maxCards);
}

} // namespace
