/*
 * Checks what the catalogue functions conclude about a card from its device id and a few control
 * reads. Each test scripts those answers on a ScriptedDevice and asks through a CMixerAPI opened
 * on it. A control that was given no value fails to read, which is how the tests stage an
 * unreadable register. The table tests build a new device and API for each row, because the API
 * keeps a device id once it has been answered.
 */
#include "orva/driver/AdapterCatalogue.h"

#include "ScriptedDevice.h"
#include "orva/driver/CMixerAPI.h"

#include <gtest/gtest.h>

namespace orva
{

using namespace orva::card;
namespace
{

using testing::ScriptedDevice;

class CatalogueTest : public ::testing::Test
{
protected:
    // An ASSERT that fails here also keeps the test body from running, so no test works on an
    // unopened API. The card can be added after opening because the device looks adapters up at
    // each request.
    void SetUp() override { ASSERT_EQ(api.Open(), 0); }
    void card(uint16_t id) { device.addAdapter(0, id); }
    void value(const ControlAddress& a, uint32_t v) { device.setValue(0, a, v); }

    // Must stay above api: members are constructed in declaration order, and api takes the device
    // in its initialiser.
    ScriptedDevice device;
    CMixerAPI api{device};
};

TEST_F(CatalogueTest, TesselEFirmwareDecidesAndAFailedReadCountsAsZero)
{
    card(device_ids::tesselE);
    // No revision has been scripted yet, so this read fails and must give the same class as the
    // low revision 8 does below.
    EXPECT_EQ(ClassifyAdapter(api, 0, false), AdapterClass::Legacy);
    value(adapterControl(CONTROL_FIRMWAREREV), 8);
    EXPECT_EQ(ClassifyAdapter(api, 0, false), AdapterClass::Legacy);
    value(adapterControl(CONTROL_FIRMWAREREV), 0x0309);
    EXPECT_EQ(ClassifyAdapter(api, 0, false), AdapterClass::Supported);
}

TEST_F(CatalogueTest, ZephraPredicatesByCardAndUnit)
{
    struct Case
    {
        uint16_t card;
        uint32_t unit; // 0xFFFF: the unit read fails
        bool z16, z8, zn, has;
    };
    // The first three rows are settled by the card id alone, since their unit read fails. Cards of
    // the Tessel-e family are settled by the unit id, where zephraN counts for none of the
    // predicates. The last two rows give a matching unit id to other cards, which must not count.
    const Case cases[] = {
        {device_ids::zephra16, 0xFFFF, true, false, false, true},
        {device_ids::zephra8, 0xFFFF, false, true, false, true},
        {device_ids::zephraN, 0xFFFF, false, false, true, true},
        {device_ids::tesselE50, unit_ids::zephra16, true, false, false, true},
        {device_ids::tesselE, unit_ids::zephra8, false, true, false, true},
        {device_ids::tesselESrc, unit_ids::zephraN, false, false, false, true},
        {device_ids::tesselE, unit_ids::vanta, false, false, false, false},
        {device_ids::tesselE, 0xFFFF, false, false, false, false},
        {device_ids::selaA, unit_ids::zephra16, false, false, false, false},
        {device_ids::otTB, unit_ids::zephra8, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.card);
        ScriptedDevice d;
        d.addAdapter(0, c.card);
        if (c.unit != 0xFFFF)
            d.setValue(0, lineControl(LINE_ZEPHRA, CONTROL_DEVICEID), c.unit);
        CMixerAPI a(d);
        ASSERT_EQ(a.Open(), 0);
        EXPECT_EQ(IsZephra16(a, 0), c.z16);
        EXPECT_EQ(IsZephra8(a, 0), c.z8);
        EXPECT_EQ(IsZephraN(a, 0), c.zn);
        EXPECT_EQ(HasZephra(a, 0), c.has);
    }
}

TEST_F(CatalogueTest, OLinkAdatIsAskedAgainUntilAnswered)
{
    card(device_ids::tesselE50);
    const auto module = lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID);
    EXPECT_FALSE(HasOLinkAdat(api, 0));
    value(module, 1);
    EXPECT_TRUE(HasOLinkAdat(api, 0));
    // The changed value is never seen: the failed read and the answer 1 make up the two gets
    // counted below, and this third question is met from the kept answer.
    value(module, 2);
    EXPECT_TRUE(HasOLinkAdat(api, 0));
    EXPECT_EQ(device.countGets(0, module), 2u);
}

TEST_F(CatalogueTest, OLinkAdatOnlyOnTesselEFamily)
{
    card(device_ids::selaA);
    // The same value gives true on a tesselE50, so the refusal here comes from the card id.
    value(lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), 1);
    EXPECT_FALSE(HasOLinkAdat(api, 0));
}

TEST_F(CatalogueTest, ChannelModeFromTheHighestRecordSourceThatAnswers)
{
    card(device_ids::tesselE50);
    // With no record source answering, the mode falls back to 2.
    EXPECT_EQ(GetChannelMode(api, 0), 2);
    const uint16_t sources[] = {LINE_SRC_RECORD_1, LINE_SRC_RECORD_2, LINE_SRC_RECORD_4, LINE_SRC_RECORD_8,
                                LINE_SRC_RECORD_15};
    const int modes[] = {4, 8, 16, 24, 32};
    for (int k = 0; k < 5; ++k)
    {
        // The value is 0 on purpose: that the source answers is what counts. Earlier sources stay
        // scripted, so after the third pass RECORD_1, RECORD_2 and RECORD_4 all answer and the
        // highest of them gives 16.
        value(pathControl(LINE_OUT_1, sources[k], CONTROL_VOLUME), 0);
        EXPECT_EQ(GetChannelMode(api, 0), modes[k]);
    }
}

TEST_F(CatalogueTest, ChannelModeProbesInOrder)
{
    card(device_ids::tesselE50);
    value(pathControl(LINE_OUT_1, LINE_SRC_RECORD_8, CONTROL_VOLUME), 0);
    device.clearLog();
    EXPECT_EQ(GetChannelMode(api, 0), 24);
    // RECORD_15 is asked first and fails, then RECORD_8 answers and ends the search. A probe of
    // the lower sources, or a device id request, would make the count larger than two.
    ASSERT_EQ(device.requests.size(), 2u);
    EXPECT_EQ(device.countGets(0, pathControl(LINE_OUT_1, LINE_SRC_RECORD_15, CONTROL_VOLUME)), 1u);
}

TEST_F(CatalogueTest, HardwareBufferSizeByFamilyMinimum)
{
    struct Case
    {
        uint16_t id;
        uint32_t revision;
        bool expected;
    };
    // Neighbouring revisions pin the limit: 12564 fails at 5 and passes at 6. The row for 41
    // expects false although 0x0F0D is 3853 as a whole number; its low byte is only 13. For 32
    // even revision 99 is not enough.
    const Case cases[] = {
        {12564, 5, false}, {12564, 6, true}, {20, 0x0106, true}, {9748, 5, false}, {40, 13, false},
        {48, 14, true},    {51, 1, false},   {52, 2, true},      {32, 99, false},  {41, 0x0F0D, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ScriptedDevice d;
        d.addAdapter(0, c.id);
        d.setValue(0, adapterControl(CONTROL_FIRMWAREREV), c.revision);
        CMixerAPI a(d);
        ASSERT_EQ(a.Open(), 0);
        EXPECT_EQ(SupportsHardwareBufferSize(a, 0), c.expected);
    }
    card(12564);
    EXPECT_FALSE(SupportsHardwareBufferSize(api, 0)); // revision unreadable
}

TEST_F(CatalogueTest, ZephraVariantsFromStatusBitsOnceFirmwareIs18)
{
    struct Case
    {
        uint16_t card;
        uint16_t statusLine;
        uint32_t status;
        uint32_t zephraFirmware; // 0: unreadable
        bool a, b, trims;
    };
    // With firmware 18 or later, status bit 0x40 rules out variant A and bit 0x80 rules out
    // variant B, so 0x00 gives both and 0xC0 neither. Firmware 17 or an unreadable one rules out
    // both whatever the status. Trims are expected on the zephra16 and zephra8 rows where neither
    // variant holds.
    const Case cases[] = {
        {device_ids::zephra16, LINE_ADAPTER, 0x00, 18, true, true, false},
        {device_ids::zephra16, LINE_ADAPTER, 0x40, 18, false, true, false},
        {device_ids::zephra8, LINE_ADAPTER, 0xC0, 18, false, false, true},
        {device_ids::zephra16, LINE_ADAPTER, 0x00, 17, false, false, true},
        {device_ids::zephra16, LINE_ADAPTER, 0x00, 0, false, false, true},
        {device_ids::tesselE, LINE_ZEPHRA, 0x80, 20, true, false, false},
        {device_ids::tesselE, LINE_ADAPTER, 0xC0, 20, true, true, false}, // status read on the wrong line
        {device_ids::zephraN, LINE_ADAPTER, 0x00, 30, false, false, false},
        {device_ids::otTB, LINE_ADAPTER, 0xC0, 18, true, true, false}, // status stays 0
    };
    for (const Case& c : cases)
    {
        // Card ids repeat in the table, so the status is added to tell the rows apart in a failure
        // message.
        SCOPED_TRACE(::testing::Message() << c.card << " status " << c.status);
        ScriptedDevice d;
        d.addAdapter(0, c.card);
        // The row picks the line, so a row can put the status where it is not looked for; the read
        // that is made then fails and counts as 0.
        d.setValue(0, lineControl(c.statusLine, CONTROL_TRUELOCK_STATUS), c.status);
        if (c.zephraFirmware != 0)
            d.setValue(0, lineControl(LINE_ZEPHRA, CONTROL_FIRMWAREREV), c.zephraFirmware);
        CMixerAPI a(d);
        ASSERT_EQ(a.Open(), 0);
        EXPECT_EQ(IsZephraVariantA(a, 0), c.a);
        EXPECT_EQ(IsZephraVariantB(a, 0), c.b);
        EXPECT_EQ(HasZephraAnalogTrims(a, 0), c.trims);
    }
}

TEST_F(CatalogueTest, ZephraNReadsNothingForItsVariant)
{
    card(device_ids::zephraN);
    // Gets the device id answered and kept beforehand; otherwise the variant query would have to
    // send that request itself and the log could not stay empty.
    api.GetDeviceID(0);
    device.clearLog();
    EXPECT_FALSE(IsZephraVariantA(api, 0));
    EXPECT_TRUE(device.requests.empty());
}

} // namespace
} // namespace orva
