#include "orva/card/AdapterModels.h"

#include <gtest/gtest.h>

namespace orva::card
{
namespace
{

TEST(AdapterModels, ModelNamesAndClassesOverTheWholeIdTable)
{
    struct Case
    {
        uint16_t id;
        const char* name;
        AdapterClass withOldFirmware; // revision low byte 8, no Vanta switch
        AdapterClass withNewFirmware; // revision low byte 9, Vanta switch held
    };
    using enum AdapterClass;
    const Case cases[] = {
        {20, "Orva OT-TB", Supported, Supported},
        {32, "OrvaTWO-A", Legacy, Legacy},
        {33, "OrvaTWO-B", Legacy, Legacy},
        {34, "OrvaTWO-C", Legacy, Legacy},
        {35, "Orva Pico", Legacy, Legacy},
        {36, "Orva Tessel", Legacy, Legacy},
        {37, "Orva Tessel-SRC", Legacy, Legacy},
        {40, "Orva Tessel-e", Legacy, Supported},
        {41, "Orva Tessel-e-SRC", Legacy, Supported},
        {48, "Orva Tessel-e-50", Legacy, Supported},
        {51, "Orva Sela-A", Supported, Supported},
        {52, "Orva Sela-B", Supported, Supported},
        {53, "Unknown!", Ignored, Ignored},
        {9748, "Zephra 16", Supported, Supported},
        {10004, "Zephra 8", Supported, Supported},
        {12564, "Orva OT-TB", Vanta, Supported},
        {24596, "Zephra(n)", Supported, Supported},
        {0, "Unknown!", Ignored, Ignored},
        {38, "Unknown!", Ignored, Ignored},
        {0x1414, "Unknown!", Ignored, Ignored},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(GetModelName(c.id), c.name);
        EXPECT_EQ(ClassifyAdapter(c.id, 0x0108, false), c.withOldFirmware);
        EXPECT_EQ(ClassifyAdapter(c.id, 0x0009, true), c.withNewFirmware);
    }
}

TEST(AdapterModels, LargestChannelModePerModel)
{
    EXPECT_EQ(GetMaxChannelMode(0x33), 8);
    EXPECT_EQ(GetMaxChannelMode(0x34), 4);
    EXPECT_EQ(GetMaxChannelMode(0x35), 16);
    EXPECT_EQ(GetMaxChannelMode(0x28), 32);
    EXPECT_EQ(GetMaxChannelMode(0x2614), 32);
}

} // namespace
} // namespace orva::card
