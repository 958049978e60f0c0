/*
 * Pins down the exact wording of the about texts, the timing figures and the computer description.
 * The first tests check single formatters; the later ones pass whole sets of facts through
 * composeAboutTexts and compare the rows for the box with the longer support text. No window is
 * created, so the cases need no GUI set-up.
 */
#include "orva/legacy/dialogs/AboutText.h"

#include "orva/legacy/dialogs/ComputerDescription.h"
#include "orva/legacy/dialogs/Play1TimingText.h"

#include <gtest/gtest.h>

namespace orva::legacy::dialogs
{
namespace
{

TEST(AboutCardText, SerialRevisionAndBatchForms)
{
    // The digits can be followed by hand: 0x246211C8 splits into 24, 6, 0x21 = 33 and 0x1C8 = 456,
    // giving 24 06 33 0456. For 0x24618450 the last part is 0x450 = 1104; with the batch flag and
    // revision 2 it reads 5200, which is 4096 more, but with revision 0 it stays 1104. An all-ones
    // serial drops the number altogether, and revisions 0, 1 and 2 read NC, A and B.
    const struct
    {
        uint32_t serial;
        uint32_t revision;
        bool batch;
        const char* text;
    } cases[] = {{0x246211C8, 2, true, "Orva Tessel Serial Number: 2406330456 Rev: B"},
                 {0x24618450, 2, true, "Orva Tessel Serial Number: 2406245200 Rev: B"},
                 {0x24618450, 2, false, "Orva Tessel Serial Number: 2406241104 Rev: B"},
                 {0x24618450, 0, true, "Orva Tessel Serial Number: 2406241104 Rev: NC"},
                 {0xFFFFFFFF, 0, true, "Orva Tessel Rev: NC"},
                 {0xFFFFFFFF, 1, true, "Orva Tessel Rev: A"}};
    for (const auto& c : cases)
        EXPECT_EQ(cardIdentityText("Orva Tessel", c.serial, c.revision, c.batch), c.text)
            << std::hex << c.serial;
}

TEST(AboutCardText, ModelNamesFirmwareAndMonths)
{
    EXPECT_EQ(cardModelName(0x2714), "Orva OT-TB");
    EXPECT_EQ(cardModelName(20), "Orva OT-TB");
    EXPECT_EQ(cardModelName(48), "Orva Tessel-e-50");
    EXPECT_EQ(cardModelName(0x2714 + 1), "Unknown!");
    // The low byte of the version comes first, so 0x0203 reads 3.2. In the date 0x9A0F, 9 gives
    // 2009, A is month 10 and 0F is day 15.
    EXPECT_EQ(firmwareText(0x0203, 0x9A0F), "Firmware Version: 3.2   Date: Oct 15, 2009");
    // Months outside 1 to 12 fall back to December: 0 here, and F in the next case.
    EXPECT_EQ(firmwareText(0, 0x9010), "Firmware Version: 0.0   Date: Dec 16, 2009");
    EXPECT_EQ(firmwareText(0, 0x0F01), "Firmware Version: 0.0   Date: Dec 01, 2000");
    // A day padded with a space, as the compiler's __DATE__ writes it, gets a leading zero
    // instead.
    EXPECT_EQ(buildDateText("Dec  1 2026"), "Dec 01 2026");
    EXPECT_EQ(buildDateText("Sep 25 2017"), "Sep 25 2017");
    // monthName counts from zero, so a date's month 10 is index 9.
    EXPECT_STREQ(monthName(-1), "Dec");
    EXPECT_STREQ(monthName(0), "Jan");
    EXPECT_STREQ(monthName(12), "Dec");
}

TEST(AboutTexts, NamesRowsAndTheSupportText)
{
    AboutFacts facts;
    facts.buildDate = "Sep 25 2017";
    facts.libraryVersion = "5.1.0";
    facts.driverVersion = "";
    facts.notice = "Notice";
    facts.computerLines = {"Processor: 4 AMD64 Level 6 Rev 0501"};
    CardFacts tessel;
    tessel.deviceId = 36;
    tessel.serial = 0x246211C8;
    tessel.pcbRevision = 2;
    tessel.firmwareRevision = 0x0203;
    tessel.firmwareDate = 0x9A0F;
    // This link has neither revision nor firmware, so its second text is empty; the support text
    // below then leaves that line out instead of showing a blank one.
    tessel.olink[0] = {38, 0, 0};
    tessel.olink[1] = {2, 3, 17};
    tessel.converter = ExternalConverter{39, 1, 4, 0xFFFFFFFF};
    CardFacts bare;
    bare.deviceId = 35;
    facts.cards = {tessel, bare};

    const AboutTexts texts = composeAboutTexts(facts);
    EXPECT_EQ(texts.version, "Orva Mixer Version: 2.00 Build 23i");
    EXPECT_EQ(texts.library, "OrvaWDM.Dll Version: 5.1.0");
    EXPECT_EQ(texts.driver, "OrvaWDM.Sys Version: ");
    // The first card takes four rows, one for itself, two for its links and one for its converter;
    // the bare card adds the fifth.
    ASSERT_EQ(texts.rows.size(), 5u);
    EXPECT_EQ(texts.rows[1], (std::pair<std::string, std::string>{"OLink 1: Zephra 16", ""}));
    EXPECT_EQ(texts.rows[2],
              (std::pair<std::string, std::string>{"OLink 2: OL-AES Rev: C", "Firmware Rev: 17"}));
    EXPECT_EQ(texts.rows[3],
              (std::pair<std::string, std::string>{"Zephra 8 Rev: A", "Zephra 8 Firmware Rev: 4"}));
    EXPECT_EQ(texts.rows[4].first, "Orva Pico Rev: NC");
    // A blank line closes each card's block, and a firmware date of zero reads Dec 00, 2000.
    EXPECT_EQ(texts.supportText, "Orva Mixer Version: 2.00 Build 23i\nBuild Date: Sep 25 2017\n\n"
                                 "OrvaWDM.Dll Version: 5.1.0\nOrvaWDM.Sys Version: \n\n"
                                 "Orva Tessel Serial Number: 2406330456 Rev: B\n"
                                 "Firmware Version: 3.2   Date: Oct 15, 2009\n"
                                 "OLink 1: Zephra 16\n"
                                 "OLink 2: OL-AES Rev: C\nFirmware Rev: 17\n"
                                 "Zephra 8 Rev: A\nZephra 8 Firmware Rev: 4\n\n"
                                 "Orva Pico Rev: NC\nFirmware Version: 0.0   Date: Dec 00, 2000\n\n"
                                 "Notice\nProcessor: 4 AMD64 Level 6 Rev 0501\n");
}

TEST(AboutTexts, DriverNamesAndBoundedText)
{
    EXPECT_EQ(driverLibraryName(false), "OrvaTWO.Dll");
    EXPECT_EQ(driverFileName(false, false), "OrvaTWO.Sys");
    EXPECT_EQ(driverFileName(true, true), "OrvaV264.Sys");

    AboutFacts many;
    CardFacts card;
    card.deviceId = 40;
    card.olink[0] = {1, 1, 1};
    card.olink[1] = {2, 1, 1};
    card.converter = ExternalConverter{38, 1, 1, 0x246211C8};
    // Twenty cards with four entries each would need 80 rows, far more than the box holds, and the
    // 5000 characters push the support text past its capacity. Both must be cut, the text to one
    // character under the capacity.
    many.cards.assign(20, card);
    many.computerLines = {std::string(5000, 'x')};
    const AboutTexts texts = composeAboutTexts(many);
    EXPECT_EQ(texts.rows.size(), static_cast<size_t>(aboutRows));
    EXPECT_EQ(texts.supportText.size(), supportTextCapacity - 1);
    EXPECT_NE(texts.supportText.find("Zephra 16 Serial Number: 2406330456 Rev: A"), std::string::npos);
}

TEST(Play1Timing, FiguresByCardAndTheirLimits)
{
    using Texts = std::array<std::string, 4>;
    // The upper half of the word, 0x0800, is the size 2048 and the lower half, 0x0100, the time
    // 256. 80000 / 330 gives 242 percent, and 80000 / 660 gives 121.
    EXPECT_EQ(play1TimingTexts(0x08000100, false), (Texts{"2048", "256", "80000", "242%"}));
    EXPECT_EQ(play1TimingTexts(0x08000100, true), (Texts{"2048", "256", "80000", "121%"}));
    // The upper half is 0x2000 = 8192 here, which is limited to 4096.
    EXPECT_EQ(play1TimingTexts(0x20000100, false)[0], "4096");
    // A lower half of zero yields no figures at all, just like a missing word.
    EXPECT_EQ(play1TimingTexts(0x08000000, false), Texts{});
    EXPECT_EQ(play1TimingTexts(std::nullopt, false), Texts{});
}

TEST(ComputerDescription, SystemProcessorsAndMemoryInKilobytes)
{
    platform::SystemInformation info;
    info.systemName = "Linux";
    info.majorVersion = 6;
    info.minorVersion = 1;
    info.buildText = "6.1.0-13";
    info.servicePackText = "#1 SMP";
    info.processorCount = 15;
    info.architectureName = "Intel";
    info.processorLevel = 6;
    info.processorRevision = 0x5e03;
    info.physicalBytes = 24ull << 30; // beyond 32 bits in bytes
    info.availablePhysicalBytes = 2048;
    info.pageFileBytes = 0;
    info.availablePageFileBytes = 1023;
    EXPECT_EQ(
        computerLines(info),
        (std::vector<std::string>{"Linux 6.1 Build 6.1.0-13 #1 SMP", "Processor: 15 Intel Level 6 Rev 5e03",
                                  "Memory: Phys 25165824 Avail 2 Page 0 Avail 0"}));
    // Without a system name the first line is left out, so the processor line moves to the front.
    info.systemName.clear();
    info.architectureName.clear();
    EXPECT_EQ(computerLines(info).front(), "Processor: 15 Unknown Level 6 Rev 5e03");
}

} // namespace
} // namespace orva::legacy::dialogs
