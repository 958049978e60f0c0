/*
 * Checks how serial numbers get from the installed cards into the registration records. A scripted
 * fake of the mixer library stands in for the driver, addCard describes one card to it, and
 * readCardSerialNumbers then reads through a real CMixerAPI. The last test covers the second half,
 * applyCardSerialNumbers, which needs no mixer.
 */
#include "orva/register/CardSerialNumbers.h"

#include "FakeMixerLibraries.h"

#include <gtest/gtest.h>

namespace
{

using namespace orva::registration;
using namespace orva::mixerapi::testing;

// Gives the fake the structure the reader looks for: a destination line "Adapter" with a "Device
// ID" control and, when serial has a value, a "Serial Number" control holding it. The default
// maker is the one whose cards are expected to be read.
FakeDevice& addCard(FakeMixerScript& script, WORD pid, std::optional<DWORD> serial, WORD maker = 163)
{
    FakeDevice& device = addDevice(script, "Orva card", pid);
    device.caps.wMid = maker;
    FakeLine& adapter =
        addDestination(device, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "Adapter", "Adapter", 1);
    addControl(device, adapter, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Device ID", "Device ID");
    if (serial)
        setValues(addControl(device, adapter, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Serial", "Serial Number"),
                  {*serial});
    return device;
}

class CardSerialNumbersTest : public ::testing::Test
{
protected:
    FakeMixerLibrary library{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox boxes;
};

// Five cards go in and two numbers come out. The first word unpacks to model 28 (hex digits), year
// 06, week 51 and unit 0456, printed in a row as 2806510456. Of the three cards skipped, each
// lacks a different condition, so a failure points to one check.
TEST_F(CardSerialNumbersTest, EveryCardOfTheMakerWithASerialNumberInDeviceOrder)
{
    FakeMixerScript& script = library.script();
    addCard(script, 0x28, 0x28u << 24 | 6u << 20 | 51u << 12 | 456); // model, year, week, unit
    addCard(script, 0x24, 0xFFFFFFFF);                               // no serial number on the card
    addCard(script, 0x21, 0x21000000u, 7);                           // another maker's
    addCard(script, 0x20, std::nullopt);                             // no "Serial Number" control
    addCard(script, 1, 1234);                                        // units after 1142
    orva::mixerapi::CMixerAPI mixer(loader, boxes);
    const std::vector<uint32_t> serials = readCardSerialNumbers(mixer);
    ASSERT_EQ(serials.size(), 2u);
    EXPECT_EQ(serials[0], 2806510456u); // year 6, week 51
    EXPECT_EQ(serials[1], 11421234u);
    // Every opened card is closed again.
    EXPECT_TRUE(script.openMixers.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CardSerialNumbersTest, ACardThatFailsAStepIsSkipped)
{
    FakeMixerScript& script = library.script();
    addCard(script, 0x28, 0x28663000u | 1);
    // The failure is scripted after the card is added, so the card is complete and the reading of
    // its control is what goes wrong. The mixer must still be closed on that path.
    script.failures["GetControlDetails"] = MMSYSERR_ERROR;
    orva::mixerapi::CMixerAPI mixer(loader, boxes);
    EXPECT_TRUE(readCardSerialNumbers(mixer).empty());
    EXPECT_TRUE(script.openMixers.empty());
}

TEST(ApplyCardSerialNumbersTest, CardsFillTheFirstRecordsAndTheRestKeepTheUsers)
{
    RegistrationRecords records;
    // Only the value is set here; the expectation on the third record below therefore also shows
    // that userTyped starts out true.
    for (SerialRecord& s : records.serials)
        s.value = 99;
    applyCardSerialNumbers({11, 22}, records);
    EXPECT_EQ(records.serials[0].value, 11u);
    EXPECT_FALSE(records.serials[0].userTyped);
    EXPECT_EQ(records.serials[1].value, 22u);
    EXPECT_FALSE(records.serials[1].userTyped);
    EXPECT_EQ(records.serials[2].value, 99u);
    EXPECT_TRUE(records.serials[2].userTyped);
    // Surplus numbers are dropped, so the fourth record gets 4 and nothing is written past the
    // end.
    applyCardSerialNumbers({1, 2, 3, 4, 5, 6}, records); // only four records
    EXPECT_EQ(records.serials[3].value, 4u);
}

} // namespace
