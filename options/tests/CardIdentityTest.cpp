#include "orva/options/CardIdentity.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace orva::options;

TEST(CardIdentityTest, HardwareIdsGiveTheMakersDeviceDigits)
{
    const std::vector<std::pair<std::string, uint16_t>> cases = {
        {"PCI\\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01", 0x0030},
        {"pci\\ven_1e7b&dev_2614", 0x2614}, // vendor and digits in any case
        {"PCI\\Ven_1E7b&DEV_abcd&SUBSYS_0", 0xABCD},
        {"PCI\\VEN_8086&DEV_0030&SUBSYS_00308086", 0}, // another vendor
        {"PCI\\VEN_1E7C&DEV_0030", 0},
        {"USB\\VEN_1E7B&DEV_0030", 0},
        {"PCI\\VEN_1E7B", 0}, // too short to carry the digits
        {"PCI\\VEN_1E7B&DEV_", 0},
        {"PCI\\VEN_1E7B&DEV_12", 0x12},  // fewer than four digits
        {"PCI\\VEN_1E7B&DEV_3G14", 0x3}, // reading stops at the first non-digit
        {"PCI\\VEN_1E7B&DEV_0000&SUBSYS_00001E7B", 0},
        {"PCI\\VEN_1E7B&DEV_003012", 0x0030}, // only four digits are read
        {"", 0},
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(makerDeviceId(id), expected) << id;
}

TEST(CardIdentityTest, ListedNamesAndMidiDefaultsFollowThisProgramsTable)
{
    struct Case
    {
        uint16_t deviceId;
        const char* name;
        uint32_t midi;
    };
    const std::vector<Case> cases = {
        {0x0014, "Orva OT-TB", 0},        {0x0020, "OrvaTWO-A", 1},
        {0x0021, "OrvaTWO-B", 1},         {0x0022, "OrvaTWO-C", 1},
        {0x0023, "Orva Pico", 1},         {0x0024, "Orva Tessel", 0},
        {0x0025, "Orva Tessel-SRC", 0},   {0x0028, "Orva Tessel-e", 0},
        {0x0029, "Orva Tessel-e-SRC", 0}, {0x0030, "Orva Tessel-e-50", 0},
        {0x0033, "Orva Sela-A", 1},       {0x0034, "Orva Sela-B", 1},
        {0x0035, "Orva Sela-C", 1}, // named here though the mixers do not know it
        {0x2614, "Orva OT-TB", 0},  // the mixers call the unit behind it by its own name
        {0x2714, "Orva OT-TB", 0},        {0x3114, "Orva OT-TB", 0},
        {0x6014, "Unknown!", 1}, // no entry here
        {0x0026, "Unknown!", 1},          {0xFFFF, "Unknown!", 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(listedModelName(c.deviceId), c.name) << std::hex << c.deviceId;
        EXPECT_EQ(defaultMidi(c.deviceId), c.midi) << std::hex << c.deviceId;
    }
}

TEST(CardIdentityTest, ListLinesCarryTheSlotOnlyWhenItIsKnown)
{
    EXPECT_EQ(cardListLine("Orva Tessel-e-50", "PCI bus 3, device 0, function 0", 3),
              "Orva Tessel-e-50 at (PCI bus 3, device 0, function 0) in PCI Slot 3");
    EXPECT_EQ(cardListLine("Orva Sela-A", "PCI bus 5, device 0, function 0", 0),
              "Orva Sela-A at (PCI bus 5, device 0, function 0)");
    EXPECT_EQ(cardListLine("Unknown!", "", 4294967295u), "Unknown! at () in PCI Slot 4294967295");
    const std::string line = cardListLine("Orva Pico", std::string(400, 'x'), 2);
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(line.substr(0, 15), "Orva Pico at (x");
}

} // namespace
