/*
 * Checks what the About box facts are read from, using fake cards behind a fake driver library.
 * makeCard scripts a card, open builds a document on it, and the reader functions are then
 * compared with the scripted values. Each test scripts its cards before opening them, and device
 * numbers follow the order of the makeCard calls. Missing and failing controls matter as much as
 * present ones, since both must leave the defaults.
 */
#include "orva/legacy/app/AboutFactsReader.h"

#include "FakeMixerLibraries.h"
#include "orva/card/ControlVocabulary.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

using namespace orva::mixerapi::testing;

// The least that OnOpenMixer needs to place its lines: one view serves every index and ignores
// what it is given, because these tests look only at control values.
struct NoFrames : DocumentFrames
{
    struct View : DocumentView
    {
        void AddLine(const MIXERLINEA&, const MIXERLINEA*) override {}
        void OnMixerLineChange(DWORD) override {}
        void OnMixerControlChange(DWORD) override {}
        void OnRefresh() override {}
    } view;
    DocumentView* createView(int, const std::string&) override { return &view; }
    void finishView(int, bool) override {}
};

FakeControl& addWord(FakeDevice& device, FakeLine& line, uint16_t driverId, DWORD value)
{
    const std::string name = "Control " + std::to_string(driverId);
    FakeControl& control = addControl(device, line, MIXERCONTROL_CONTROLTYPE_UNSIGNED, name, name,
                                      MIXERCONTROL_CONTROLF_UNIFORM);
    // The name holds nothing but the number, so this reserved word is what identifies the control
    // to the reader. A control without it would go unrecognised.
    control.record.Bounds.dwReserved[2] = driverId;
    setValues(control, {value});
    return control;
}

class AboutFactsReaderTest : public ::testing::Test
{
protected:
    // The library is declared before the loader and the documents are locals of each test, so the
    // documents are destroyed first and the script outlives them.
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox boxes;

    // A card with the adapter line (its identity controls as given, 0 leaving one out), four
    // outputs, a play line with a sample count and, on a Tessel, the converter line.
    FakeDevice& makeCard(WORD pid, std::vector<std::pair<uint16_t, DWORD>> identity, bool playSampleCount)
    {
        FakeDevice& card = addDevice(driver.script(), "Orva Test", pid);
        FakeLine& adapter =
            addDestination(card, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "Adapter", "Adapter", 1);
        for (const auto& [id, value] : identity)
            addWord(card, adapter, id, value);
        // The three sample counts differ on purpose, so a value taken from the record line or from
        // the second play line shows up as a wrong number.
        FakeLine& record = addDestination(card, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Record 1", "Record 1");
        addWord(card, record, card::CONTROL_SAMPLE_COUNT,
                0x11110001); // a record line's count is not the play's
        FakeLine& play = addSource(record, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, "Play 1", "Play 1");
        // Without a sample count the line still carries a control with the same word, so a reader
        // that takes the first control it meets, whatever its id, would be caught.
        addWord(card, play, playSampleCount ? card::CONTROL_SAMPLE_COUNT : card::CONTROL_OVERRUN_COUNT,
                0x08000100);
        FakeLine& second = addSource(record, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, "Play 2", "Play 2");
        addWord(card, second, card::CONTROL_SAMPLE_COUNT, 0x22220002);
        // With the adapter and the record line this makes five destinations, above the three that
        // isQualifyingCard requires a card to exceed.
        for (int i = 0; i < 3; ++i)
            addDestination(card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out", "Out");
        return card;
    }

    std::unique_ptr<CMixerDoc> open(UINT device)
    {
        auto document = std::make_unique<CMixerDoc>(std::make_unique<mixerapi::CMixerAPI>(loader, boxes));
        NoFrames frames;
        EXPECT_TRUE(document->OnOpenMixer({device, 0, 0, CALLBACK_NULL}, frames));
        return document;
    }
};

TEST_F(AboutFactsReaderTest, ReadsEachCardsIdentityAndKeepsDefaultsForWhatItLacks)
{
    makeCard(2,
             {{card::CONTROL_SERIALNUMBER, 0x246211C8},
              {card::CONTROL_DEVICEID, 32},
              {card::CONTROL_PCBREV, 2},
              {card::CONTROL_FIRMWAREDATE, 0x9A0F},
              {card::CONTROL_FIRMWAREREV, 0x0203}},
             true);
    makeCard(3, {{card::CONTROL_DEVICEID, 33}}, true); // no serial, revisions or firmware
    auto first = open(0);
    auto second = open(1);

    // Only plain pointers are passed; the documents stay owned by the test. The facts come back in
    // the order given.
    const dialogs::AboutFacts facts = readAboutFacts({first.get(), second.get()});
    EXPECT_TRUE(facts.driverLibrary);
    ASSERT_EQ(facts.cards.size(), 2u);
    EXPECT_EQ(facts.cards[0].serial, 0x246211C8u);
    EXPECT_EQ(facts.cards[0].deviceId, 32u);
    EXPECT_EQ(facts.cards[0].pcbRevision, 2u);
    EXPECT_EQ(facts.cards[0].firmwareDate, 0x9A0Fu);
    EXPECT_EQ(facts.cards[0].firmwareRevision, 0x0203u);
    EXPECT_FALSE(facts.cards[0].converter); // read only on Tessel, Tessel-e and OT-TB cards
    // A missing serial reads as all ones, whereas the other missing facts read as 0.
    EXPECT_EQ(facts.cards[1].serial, 0xFFFFFFFFu);
    EXPECT_EQ(facts.cards[1].deviceId, 33u);
    EXPECT_EQ(facts.cards[1].pcbRevision, 0u);
    EXPECT_EQ(facts.cards[1].olink[0].deviceId, 0u);
    EXPECT_EQ(facts.cards[1].olink[1].deviceId, 0u);
}

TEST_F(AboutFactsReaderTest, ATesselsConverterIsReadFromItsLine)
{
    FakeDevice& card = makeCard(6, {{card::CONTROL_DEVICEID, 36}}, true);
    FakeLine& zephra = addDestination(card, MIXERLINE_COMPONENTTYPE_DST_LINE, "Zephra", "Zephra");
    addWord(card, zephra, card::CONTROL_DEVICEID, 38);
    addWord(card, zephra, card::CONTROL_SERIALNUMBER, 0x246211C8);
    addWord(card, zephra, card::CONTROL_FIRMWAREREV, 21);
    auto document = open(0);
    const dialogs::CardFacts facts = readCardFacts(*document);
    ASSERT_TRUE(facts.converter);
    EXPECT_EQ(facts.converter->deviceId, 38u);
    EXPECT_EQ(facts.converter->serial, 0x246211C8u);
    EXPECT_EQ(facts.converter->firmwareRevision, 21u);
    EXPECT_EQ(facts.converter->pcbRevision, 0u); // missing: 0
}

TEST_F(AboutFactsReaderTest, FailedReadsLeaveTheDefaults)
{
    makeCard(
        2,
        {{card::CONTROL_SERIALNUMBER, 0x246211C8}, {card::CONTROL_DEVICEID, 32}, {card::CONTROL_PCBREV, 2}},
        true);
    auto document = open(0);
    // Set only after opening, so that the document opens normally and just the reads under test
    // fail. The card does have all three controls, which shows that the defaults come from the
    // failure.
    driver.script().failures["GetControlDetails"] = MMSYSERR_ERROR;
    const dialogs::CardFacts facts = readCardFacts(*document);
    EXPECT_EQ(facts.serial, 0xFFFFFFFFu);
    EXPECT_EQ(facts.deviceId, 0u);
    EXPECT_EQ(facts.pcbRevision, 0u);
    EXPECT_FALSE(readPlay1SampleCount(*document));
}

TEST_F(AboutFactsReaderTest, Play1TimingReadsTheFirstPlayLinesSampleCount)
{
    // Model 8 with a sample count is device 0; model 2 without one is device 1. The same pair also
    // serves both outcomes of isDoubleRateCard.
    makeCard(8, {}, true);
    makeCard(2, {}, false);
    auto withCount = open(0);
    auto without = open(1);
    EXPECT_EQ(readPlay1SampleCount(*withCount), 0x08000100u);
    EXPECT_TRUE(isDoubleRateCard(*withCount));
    // The first play line lacks the control: nothing, not the next line's word.
    EXPECT_FALSE(readPlay1SampleCount(*without));
    EXPECT_FALSE(isDoubleRateCard(*without));
}

} // namespace
} // namespace orva::legacy
