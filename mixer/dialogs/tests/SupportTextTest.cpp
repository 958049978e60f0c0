#include "orva/dialogs/SupportText.h"

#include "ScriptedDevice.h"
#include "orva/card/SerialNumber.h"
#include "orva/dialogs/SupportLinks.h"
#include "orva/driver/CMixerAPI.h"

#include <gtest/gtest.h>
#include <sstream>

namespace orva
{

using namespace orva::card;
namespace
{

using testing::ScriptedDevice;

constexpr uint32_t dateWord(uint32_t day, uint32_t month, uint32_t year)
{
    const uint32_t y = year - 2000;
    return day | (y / 16) << 5 | month << 8 | (y % 16) << 12;
}

TEST(SupportFormats, FirmwareLine)
{
    EXPECT_EQ(firmwareLineText(12 | 11 << 8, dateWord(5, 3, 2015)),
              "Firmware Version: 12.11   Date: Mar 05, 2015");
    EXPECT_EQ(firmwareLineText(9, dateWord(31, 0, 2008)), "Firmware Version: 9.0   Date: Dec 31, 2008");
    EXPECT_EQ(firmwareLineText(9, dateWord(1, 13, 2127)), "Firmware Version: 9.0   Date: Dec 01, 2127");
    EXPECT_EQ(firmwareLineText(0, 0), "Firmware Version: 0.0   Date: Dec 00, 2000");
}

TEST(SupportFormats, UnitFirmware)
{
    EXPECT_EQ(unitFirmwareText(99), "99");
    EXPECT_EQ(unitFirmwareText(100), "1.0");
    EXPECT_EQ(unitFirmwareText(105), "1.5");
    EXPECT_EQ(unitFirmwareText(123), "1.23");
    EXPECT_EQ(unitFirmwareText(1210), "12.10");
}

TEST(SupportFormats, TimeAndBuildDate)
{
    std::tm t{};
    t.tm_mday = 13;
    t.tm_mon = 10;
    t.tm_year = 117;
    t.tm_hour = 15;
    t.tm_min = 7;
    t.tm_sec = 5;
    EXPECT_EQ(supportTimeText(t), "13 Nov 2017 3:07:05pm");
    t.tm_hour = 0;
    EXPECT_EQ(supportTimeText(t), "13 Nov 2017 12:07:05am");
    t.tm_hour = 12;
    EXPECT_EQ(supportTimeText(t), "13 Nov 2017 12:07:05pm");
    EXPECT_EQ(buildDateText("Sep  5 2017"), "Sep 05 2017");
    EXPECT_EQ(buildDateText("Sep 25 2017"), "Sep 25 2017");
}

TEST(SupportLinks, MailBodyIsEncoded)
{
    SupportContacts contacts;
    contacts.emailAddress = "help@example.org";
    EXPECT_EQ(supportMailLink(contacts, "a b\n&c=1\xC2\xB0"),
              "mailto:help@example.org?subject=Orva%20Support%20Request&body=a%20b%0A%26c%3D1%C2%B0");
    contacts.webHost = "www.example.org";
    EXPECT_EQ(supportWebLink(contacts), "http://www.example.org/support.asp");
}

class SupportTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Adapter 0: a Tessel-e with an OLink Zephra 16 and no unit.
        card(0, 0x28, serialWord(0x28, 6, 33, 456), 2, 12 | 11 << 8, dateWord(5, 0, 2015));
        device.setValue(0, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), 38);

        // Adapter 1: a card of the misnumbered batch with an OL-ADAT and a Vanta unit.
        card(1, 0x29, 0x24618450, 2, 3 | 1 << 8, dateWord(28, 2, 2006));
        device.setValue(1, lineControl(LINE_ZEPHRA, CONTROL_TRUELOCK_STATUS), 0xC0); // no variant
        device.setValue(1, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), 1);
        device.setValue(1, lineControl(LINE_OLINK, CONTROL_OL2_PCBREV), 3);
        device.setValue(1, lineControl(LINE_OLINK, CONTROL_OL2_FIRMWAREREV), 4);
        unit(1, 49, serialWord(0x31, 9, 4, 12), 1, 105);

        // Adapter 3: an OT-TB with a Zephra 16 and an OT-TB module in its OSlot; no serial number.
        card(3, 0x2614, noSerialNumber, 0, 6, dateWord(12, 12, 2016));
        device.setValue(3, adapterControl(CONTROL_TRUELOCK_STATUS), 0xC0); // no variant
        unit(3, 38, noSerialNumber, 0, 123);
        device.setValue(3, lineControl(LINE_ZEPHRA, CONTROL_FW_ERASE_COUNT), 1);
        device.setValue(3, lineControl(LINE_ZEPHRA, CONTROL_FW_COMPLETE_COUNT), 2);
        device.setValue(3, lineControl(LINE_ZEPHRA, CONTROL_SETTINGS_STORE_COUNT), 3);
        device.setValue(3, lineControl(LINE_ZEPHRA, CONTROL_INT_TEMP), 40);
        device.setValue(3, lineControl(LINE_ZEPHRA, CONTROL_OL1_DEVICEID), 20);
        device.setValue(3, lineControl(LINE_ZEPHRA, CONTROL_OL1_PCBREV), 1);
        device.setValue(3, lineControl(LINE_ZEPHRA, CONTROL_OL1_FIRMWAREREV), 7);
        api.Open();

        facts.applicationName = "Orva Mixer";
        facts.applicationVersion = "2.00 Build 23i";
        facts.buildDate = "Dec 20 2026";
        facts.timeAndDate = "13 Nov 2017 3:07:05pm";
        facts.driverLibrary = {"libOrvaWDM.so", "1.0.0"};
        facts.driverFile = {"orva-simdriver", std::nullopt};
        facts.adapters = {0, 1, 3};
        facts.system = {"Linux", "GB", "en", "en-GB", true, 8, 16000, "GenuineTest", 2400};
        facts.executablePath = "/opt/orva/bin/OrvaMixer";
    }

    void card(int adapter, uint16_t id, uint32_t serial, uint32_t pcb, uint32_t firmware, uint32_t date)
    {
        device.addAdapter(adapter, id);
        device.setValue(adapter, adapterControl(CONTROL_DEVICEID), id);
        device.setValue(adapter, adapterControl(CONTROL_SERIALNUMBER), serial);
        device.setValue(adapter, adapterControl(CONTROL_PCBREV), pcb);
        device.setValue(adapter, adapterControl(CONTROL_FIRMWAREREV), firmware);
        device.setValue(adapter, adapterControl(CONTROL_FIRMWAREDATE), date);
    }
    void unit(int adapter, uint32_t id, uint32_t serial, uint32_t pcb, uint32_t firmware)
    {
        device.setValue(adapter, lineControl(LINE_ZEPHRA, CONTROL_DEVICEID), id);
        device.setValue(adapter, lineControl(LINE_ZEPHRA, CONTROL_SERIALNUMBER), serial);
        device.setValue(adapter, lineControl(LINE_ZEPHRA, CONTROL_PCBREV), pcb);
        device.setValue(adapter, lineControl(LINE_ZEPHRA, CONTROL_FIRMWAREREV), firmware);
    }

    ScriptedDevice device;
    CMixerAPI api{device};
    AboutFacts facts;
};

TEST_F(SupportTextTest, WholeTextInOrder)
{
    const AboutContent about = buildAboutContent(api, facts);
    const std::string expected = "******\n"
                                 ">>> PLEASE DO NOT EDIT ANY TEXT IN THIS BLOCK!\n"
                                 "Time and Date: 13 Nov 2017 3:07:05pm\n"
                                 "Orva Mixer Version: 2.00 Build 23i\n"
                                 "Build Date: Dec 20 2026\n\n"
                                 "libOrvaWDM.so Version: 1.0.0\n"
                                 "orva-simdriver\n\n"
                                 "1: Orva Tessel-e Serial Number: 2806330456 Rev: B\n"
                                 "Firmware Version: 12.11   Date: Dec 05, 2015\n\n"
                                 "OLink: Zephra 16\n\n"
                                 "2: Orva Tessel-e-SRC Serial Number: 2406245200 Rev: B\n"
                                 "Firmware Version: 3.1   Date: Feb 28, 2006\n\n"
                                 "OLink: OL-ADAT Rev: C\n"
                                 "OL-ADAT Firmware Version: 4\n\n"
                                 "Vanta Serial Number: 3109040012 Rev: A\n"
                                 "Vanta Firmware Version: 1.5\n\n"
                                 "4: Orva OT-TB Rev: NC\n"
                                 "Firmware Version: 6.0   Date: Dec 12, 2016\n\n"
                                 "Zephra 16 Rev: NC\n"
                                 "Zephra 16 Firmware Version: 1.23\n\n"
                                 "(E1/C2/S3) Temperature 40\xC2\xB0"
                                 "C/104\xC2\xB0"
                                 "F\n\n"
                                 "OT-TB Rev: A\n"
                                 "OT-TB Firmware Version: 7\n\n"
                                 "Operating system: Linux\r\n"
                                 "User region:      GB\r\n"
                                 "User language:    en\r\n"
                                 "Display language: en-GB\r\n"
                                 "Is 64-bit:        Yes\r\n"
                                 "Number of CPUs:   8\r\n"
                                 "Memory size:      16000 MB\r\n"
                                 "CPU vendor:       GenuineTest\r\n"
                                 "CPU speed:        2400 MHz\r\n"
                                 "\nCurrent executable file: /opt/orva/bin/OrvaMixer\n"
                                 ">>> PLEASE DO NOT EDIT ANY TEXT IN THIS BLOCK!\n"
                                 "******\n";
    // Line by line, so that a difference names its line.
    std::istringstream got(about.supportText), want(expected);
    std::string a, b;
    int line = 0;
    while (std::getline(want, b))
    {
        ++line;
        ASSERT_TRUE(std::getline(got, a)) << "missing line " << line << ": " << b;
        EXPECT_EQ(a, b) << "line " << line;
    }
    EXPECT_FALSE(std::getline(got, a)) << "extra line: " << a;
    EXPECT_EQ(about.supportText, expected);
}

TEST_F(SupportTextTest, LabelLinesMatchTheText)
{
    const AboutContent about = buildAboutContent(api, facts);
    EXPECT_EQ(about.headers[0].text, "Orva Mixer Version: 2.00 Build 23i");
    EXPECT_EQ(about.headers[3].text, "orva-simdriver");
    EXPECT_TRUE(about.headers[3].endsGroup);
    ASSERT_EQ(about.lines.size(), 16u);
    EXPECT_EQ(about.lines[0].text, "1: Orva Tessel-e Serial Number: 2806330456 Rev: B");
    EXPECT_FALSE(about.lines[0].endsGroup);
    EXPECT_TRUE(about.lines[1].endsGroup);
}

TEST_F(SupportTextTest, UnreadableCardAndVariants)
{
    // A card that answers nothing shows zeros; a Zephra variant gets its mark.
    device.addAdapter(5, 0x2714);
    device.setValue(3, adapterControl(CONTROL_TRUELOCK_STATUS), 0x80);
    device.setValue(3, lineControl(LINE_ZEPHRA, CONTROL_FIRMWAREREV), 1810);
    facts.adapters = {5, 3};
    const AboutContent about = buildAboutContent(api, facts);
    EXPECT_EQ(about.lines[0].text, "6: Unknown! Serial Number: 0000000000 Rev: NC");
    EXPECT_EQ(about.lines[1].text, "Firmware Version: 0.0   Date: Dec 00, 2000");
    EXPECT_EQ(about.lines[4].text, "Zephra 16/XA Rev: NC");
    EXPECT_EQ(about.lines[5].text, "Zephra 16/XA Firmware Version: 18.10");
}

} // namespace
} // namespace orva
