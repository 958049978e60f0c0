/*
 * Checks the adapter panel's state model against a scripted device: which rows and buttons a
 * device id yields, what a click writes, and how a status block changes texts, colours and lit
 * buttons. The fixture holds the device, the API on top of it and one model built on first use.
 * Tests therefore script the values needed at construction and call card() before they first touch
 * model(). Tests that run a table of device ids build a device, an API and a model for each entry,
 * so no state carries over between entries.
 */
#include "orva/panels/adapter/AdapterPanelModel.h"

#include "ScriptedDevice.h"

#include <gtest/gtest.h>

namespace orva
{

using namespace orva::card;
namespace
{

using testing::ScriptedDevice;
namespace c = adapter_commands;

// The Zephra ids share the low byte of ottb, 0x14: 9748 is 0x2614, 10004 is 0x2714 and 24596 is
// 0x6014.
constexpr uint16_t tesselE = 40, tesselESrc = 41, tesselE50 = 48, selaA = 51, selaB = 52, ottb = 0x14,
                   zephra16 = 9748, zephra8 = 10004, zephraN = 24596;

// Without this flag update() returns false and leaves the model as it was, so a test that expects
// a change starts from this block.
SharedControlsBlock statusBlock()
{
    SharedControlsBlock b;
    b.setHasStatusFields(true);
    return b;
}

class AdapterModelTest : public ::testing::Test
{
protected:
    // The adapter is added before Open() so that the API finds it. A failed ASSERT leaves only
    // this helper, not the calling test.
    void card(uint16_t deviceId)
    {
        device.addAdapter(0, deviceId);
        ASSERT_EQ(api.Open(), 0);
    }
    // Building on first use leaves room to script device values before or after card(). Later
    // calls return the same instance, so lit buttons and counters persist through a test.
    AdapterPanelModel& model()
    {
        if (!built)
            built = std::make_unique<AdapterPanelModel>(api, 0);
        return *built;
    }
    std::vector<int> sourceCommands()
    {
        std::vector<int> ids;
        for (const auto& row : model().sourceRows())
            ids.push_back(row.cmdid);
        return ids;
    }
    std::vector<std::string> trimCaptions()
    {
        std::vector<std::string> captions;
        for (const auto& row : model().trimRows())
            captions.push_back(row.caption);
        return captions;
    }

    // The order matters: api is constructed from device, and destruction in reverse removes the
    // model first, then api, then device.
    ScriptedDevice device;
    CMixerAPI api{device};
    std::unique_ptr<AdapterPanelModel> built;
};

TEST_F(AdapterModelTest, TesselEHasNoAes50ButtonAndNoConverters)
{
    card(tesselE);
    // Twelve sources take the ids 4099 to 4110, which makes 4111 the first id past the end.
    EXPECT_EQ(model().sourceRows().size(), 12u);
    EXPECT_EQ(model().sourceRows().back().name, "Digital In 8");
    EXPECT_FALSE(model().buttons().contains(4111));
    EXPECT_FALSE(model().hasSrcSection());
    EXPECT_FALSE(model().buttons().contains(c::srcMode));
    // Every row but Internal has a display.
    EXPECT_EQ(model().sourceRows()[0].display, -1);
    // A row's display index equals its source number, so Digital In 8, source 11, uses display 11.
    EXPECT_EQ(model().sourceRows()[3].display, 3);
}

TEST_F(AdapterModelTest, TesselE50HasAes50AndEightConverterRows)
{
    card(tesselE50);
    ASSERT_EQ(model().sourceRows().size(), 13u);
    EXPECT_EQ(model().sourceRows().back().name, "AES50");
    EXPECT_EQ(model().sourceRows().back().cmdid, 4111);
    EXPECT_TRUE(model().hasSrcSection());
    EXPECT_EQ(model().srcRowCount(), 8);
    for (int n = 0; n < 8; ++n)
        EXPECT_TRUE(model().buttons().contains(c::srcMode + n));
}

TEST_F(AdapterModelTest, SourceButtonsPerFamily)
{
    struct Case
    {
        uint16_t id;
        std::vector<int> commands;
        bool centred;
    };
    // Sela-B offers the ids of Sela-A without the last. The sixteen-channel Zephra shares the six
    // OT-TB ids, whereas Zephra-N has two of its own.
    const Case cases[] = {
        {selaA, {4120, 4121, 4122, 4123, 4124}, false},
        {selaB, {4120, 4121, 4122, 4123}, false},
        {ottb, {4112, 4113, 4114, 4115, 4116, 4117}, true},
        {zephra16, {4112, 4113, 4114, 4115, 4116, 4117}, true},
        {zephraN, {4118, 4119}, true},
    };
    for (const Case& k : cases)
    {
        // The fixture's model is built once for one adapter, so each family needs its own device,
        // API and model here.
        ScriptedDevice d;
        d.addAdapter(0, k.id);
        CMixerAPI a(d);
        a.Open();
        AdapterPanelModel m(a, 0);
        std::vector<int> ids;
        for (const auto& row : m.sourceRows())
            ids.push_back(row.cmdid);
        EXPECT_EQ(ids, k.commands) << k.id;
        EXPECT_EQ(m.sourceButtonsCentred(), k.centred) << k.id;
        EXPECT_EQ(m.hasIdentify(), k.id == zephraN) << k.id;
    }
}

TEST_F(AdapterModelTest, PreferredSourceLightsItsButton)
{
    card(tesselE50);
    // The last two decimal digits of the value pick the source, counted from 4099: 105 and 5 both
    // give 4104, 212 gives 4111 and 300 gives 4099.
    const std::pair<uint32_t, int> cases[] = {{105, 4104}, {5, 4104}, {212, 4111}, {300, 4099}, {203, 4102}};
    for (const auto& [value, lit] : cases)
    {
        SharedControlsBlock b = statusBlock();
        b.setPreferredClockSource(value);
        model().update(b);
        // The model is shared by the cases, so looking at every source button also shows that the
        // one lit by the previous case went dark.
        for (int id : sourceCommands())
            EXPECT_EQ(model().button(id).on, id == lit) << value << " " << id;
    }
    // 13 and beyond match no button: the last one stays lit.
    SharedControlsBlock b = statusBlock();
    // 113 ends in 13, one past AES50 at 12. Button 4102 is still lit from the last case, 203.
    b.setPreferredClockSource(113);
    model().update(b);
    EXPECT_TRUE(model().button(4102).on);
}

TEST_F(AdapterModelTest, CurrentSourceNameComesFromTheFamilyList)
{
    card(ottb);
    SharedControlsBlock b = statusBlock();
    // The current source is a zero-based index into the family's own six names, so 5 is the last
    // valid value and 6 the first to be ignored.
    b.setCurrentClockSource(3);
    model().update(b);
    EXPECT_EQ(model().currentSource(), "External/4");
    b.setCurrentClockSource(6); // outside the list: unchanged
    model().update(b);
    EXPECT_EQ(model().currentSource(), "External/4");
}

TEST_F(AdapterModelTest, BlockWithoutStatusFieldsChangesNothing)
{
    card(tesselE);
    SharedControlsBlock b;
    // Both fields hold values that would light a button or fill a display if they were taken over,
    // so the checks below show that the flag holds back the update.
    b.setSampleRateLock(1);
    b.setMeasuredSampleRate(48000);
    EXPECT_FALSE(model().update(b));
    EXPECT_FALSE(model().button(c::rateLock).on);
    EXPECT_EQ(model().display(0).text, "");
}

TEST_F(AdapterModelTest, TrueLockProgress)
{
    struct Case
    {
        uint16_t id;
        uint32_t enabled, current, status;
        const char* text;
        double progress;
        uint32_t background;
    };
    // While working, the highest step bit sets the progress: bit 2 gives 0.2, bit 4 gives 0.6 and
    // bit 5 gives 0.8, so 0x14 (bits 2 and 4) shows 0.6. Zephra-N reads the status differently:
    // 0x02 is Locked there but Range on a Tessel, and 0x00 shows a full bar.
    const Case cases[] = {
        {tesselE, 0, 1, 0x01, "Disabled", 0.9999, 0xff2f2f2f},
        {tesselE, 0, 0, 0x01, "Locked", 0.9999, 0xff008000}, // disabled on Internal shows the status
        {tesselE, 1, 1, 0x01, "Locked", 0.9999, 0xff008000},
        {tesselE, 1, 1, 0x02, "Range", 1.0, 0xff8b0000},
        {tesselE, 1, 1, 0x14, "Working", 0.6, 0xffb8860b},
        {tesselE, 1, 1, 0x3C, "Working", 0.8, 0xffb8860b},
        {tesselE, 1, 1, 0x04, "Working", 0.2, 0xffb8860b},
        {zephraN, 1, 1, 0x02, "Locked", 0.9999, 0xff008000},
        {zephraN, 1, 1, 0x00, "Working", 1.0, 0xffb8860b},
    };
    for (const Case& k : cases)
    {
        ScriptedDevice d;
        d.addAdapter(0, k.id);
        CMixerAPI a(d);
        a.Open();
        AdapterPanelModel m(a, 0);
        SharedControlsBlock b = statusBlock();
        b.setTrueLockEnabled(k.enabled);
        b.setCurrentClockSource(k.current);
        b.setTrueLockStatus(k.status);
        m.update(b);
        EXPECT_EQ(m.trueLockProgress().text, k.text) << k.status;
        EXPECT_DOUBLE_EQ(m.trueLockProgress().progress, k.progress) << k.status;
        EXPECT_EQ(m.trueLockProgress().background, k.background) << k.status;
        // The button follows the enable field alone; the second case displays Locked while its
        // button is off.
        EXPECT_EQ(m.button(c::trueLock).on, k.enabled != 0);
    }
}

TEST_F(AdapterModelTest, WorkingWithoutStepsKeepsTheProgress)
{
    card(tesselE);
    SharedControlsBlock b = statusBlock();
    b.setTrueLockEnabled(1);
    // 0x10 is step bit 4 and brings the bar to 0.6. The zero that follows has no step bit, so the
    // text remains Working and the bar must not fall back.
    b.setTrueLockStatus(0x10);
    model().update(b);
    b.setTrueLockStatus(0);
    model().update(b);
    EXPECT_EQ(model().trueLockProgress().text, "Working");
    EXPECT_DOUBLE_EQ(model().trueLockProgress().progress, 0.6);
    EXPECT_EQ(model().trueLockProgress().textColour, 0xff000000u);
}

TEST_F(AdapterModelTest, FrequencyDisplays)
{
    card(tesselE50);
    SharedControlsBlock b = statusBlock();
    // Measured, external and header rates go to displays 0, 1 and 2; Digital In n goes to display
    // n + 3 on this card, so input 1 is display 4 and input 8 is display 11.
    b.setMeasuredSampleRate(44100);
    b.setExternalFrequency(0);
    b.setHeaderFrequency(999);
    b.setDigitalInFrequency(1, 48000);
    // 1234567 is scaled to MHz and cut to one decimal, 1.2, while the 999 above stays in whole Hz.
    b.setDigitalInFrequency(8, 1234567);
    b.setAes50Frequency(96000);
    // The status appears only in the tooltip, padded to eight lower-case hex digits.
    b.setAes50Status(0xABCD);
    model().update(b);
    EXPECT_EQ(model().display(0).text, "44.1 kHz");
    EXPECT_EQ(model().display(0).colours, palette::litDisplay);
    EXPECT_EQ(model().display(1).text, "Not Present");
    EXPECT_EQ(model().display(1).colours, palette::greyDisplay);
    EXPECT_EQ(model().display(2).text, "999 Hz");
    EXPECT_EQ(model().display(4).text, "48.0 kHz");
    EXPECT_EQ(model().display(11).text, "1.2 MHz");
    EXPECT_EQ(model().display(AdapterPanelModel::aes50Display).text, "96.0 kHz");
    EXPECT_EQ(model().display(AdapterPanelModel::aes50Display).colours, palette::plainDisplay);
    EXPECT_EQ(model().display(AdapterPanelModel::aes50Display).tooltip, "AES50 Status: 0000abcd");
}

TEST_F(AdapterModelTest, SelaShowsItsOwnDigitalInputs)
{
    card(selaB);
    SharedControlsBlock b = statusBlock();
    b.setExternalFrequency(48000);
    // On a Sela the digital inputs start at display 3, not at 4 as on a Tessel. The 96000 of input
    // 2 must not turn up in display 4.
    b.setDigitalInFrequency(1, 44100);
    b.setDigitalInFrequency(2, 96000);
    model().update(b);
    EXPECT_EQ(model().display(1).text, "48.0 kHz");
    EXPECT_EQ(model().display(3).text, "44.1 kHz");
    EXPECT_EQ(model().display(4).text, ""); // Sela-B has one digital input
}

TEST_F(AdapterModelTest, OLinkRowFollowsTheModule)
{
    // The module id has to be readable before the model asks for it, otherwise the row would
    // behave as a plain frequency.
    device.setValue(0, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), 1);
    card(tesselE);
    SharedControlsBlock b = statusBlock();
    b.setOLinkModuleState(0);
    b.setOLinkFrequency(48000);
    b.setOLinkAdatInLocked(1, 1);
    model().update(b);
    // The reference is kept across the second update, so display() must refer to state that
    // update() changes in place; a returned copy would go on showing the old values.
    const DisplayState& row = model().display(AdapterPanelModel::olinkDisplay);
    EXPECT_FALSE(row.enabled);
    EXPECT_EQ(row.colours, palette::greyDisplay);
    EXPECT_EQ(row.text, ""); // not updated while the module is missing
    // The tooltip is written even while the row is disabled; only the frequency text is held back.
    EXPECT_EQ(row.tooltip, "ADAT In 1: Locked\nADAT In 2: Unlocked");

    b.setOLinkModuleState(2);
    b.setOLinkAdatInLocked(2, 1);
    model().update(b);
    EXPECT_TRUE(row.enabled);
    EXPECT_EQ(row.text, "48.0 kHz");
    EXPECT_EQ(row.tooltip, "ADAT In 1: Locked\nADAT In 2: Locked");
}

TEST_F(AdapterModelTest, AFailedModuleQueryIsAskedAgainOnTheNextStatusBlock)
{
    card(tesselE); // the module id cannot be read yet
    SharedControlsBlock b = statusBlock();
    b.setOLinkModuleState(0);
    b.setOLinkAdatInLocked(1, 1);
    model().update(b);
    // Module state 0 disables the row only once the module id has been read. Until then the row
    // stays enabled.
    EXPECT_TRUE(model().display(AdapterPanelModel::olinkDisplay).enabled);

    device.setValue(0, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), 1);
    // The block is the same as before and only the device's answer has changed, so the new row
    // state can come only from the repeated query.
    model().update(b);
    const DisplayState& row = model().display(AdapterPanelModel::olinkDisplay);
    EXPECT_FALSE(row.enabled);
    EXPECT_EQ(row.tooltip, "ADAT In 1: Locked\nADAT In 2: Unlocked");
}

TEST_F(AdapterModelTest, WithoutAnAdatModuleTheOLinkRowIsAPlainFrequency)
{
    card(tesselE);
    SharedControlsBlock b = statusBlock();
    b.setOLinkFrequency(44100);
    model().update(b);
    EXPECT_TRUE(model().display(AdapterPanelModel::olinkDisplay).enabled);
    EXPECT_EQ(model().display(AdapterPanelModel::olinkDisplay).text, "44.1 kHz");
    EXPECT_EQ(model().display(AdapterPanelModel::olinkDisplay).tooltip, "");
}

TEST_F(AdapterModelTest, SrcRows)
{
    card(tesselESrc);
    SharedControlsBlock b = statusBlock();
    // Block fields count inputs from 1 and the model's rows from 0, so input 1 is srcRatio(0).
    // Ratio 0xFFFFFFFF reads SRC Off with the converter off and No Input with it on, 0 reads
    // Unknown, and 0x00010000 is shown as 1.000 : 1.
    b.setDigitalInSrcEnabled(1, 0);
    b.setDigitalInSrcRatio(1, 0xFFFFFFFF);
    b.setDigitalInSrcEnabled(2, 1);
    b.setDigitalInSrcRatio(2, 0xFFFFFFFF);
    b.setDigitalInSrcEnabled(3, 1);
    b.setDigitalInSrcRatio(3, 0);
    b.setDigitalInSrcEnabled(4, 1);
    b.setDigitalInSrcRatio(4, 0x00010000);
    model().update(b);
    EXPECT_EQ(model().srcRatio(0).text, "SRC Off");
    EXPECT_FALSE(model().button(c::srcMode).on);
    EXPECT_EQ(model().srcRatio(1).text, "No Input");
    EXPECT_EQ(model().srcRatio(1).colours, palette::greyDisplay);
    EXPECT_TRUE(model().button(c::srcMode + 1).on);
    EXPECT_EQ(model().srcRatio(2).text, "Unknown");
    EXPECT_EQ(model().srcRatio(3).text, "1.000 : 1");
    EXPECT_EQ(model().srcRatio(3).colours, palette::litDisplay);
}

TEST_F(AdapterModelTest, CommandWritesPerFamily)
{
    struct Case
    {
        uint16_t id;
        int cmdid;
        ControlAddress address;
        uint32_t value;
    };
    // A source is written as a family base plus the button's position: 256 + 12 = 268 for 4111,
    // 512 + 5 = 517 for 4117, 768 + 4 = 772 for 4124. Status blocks use another form: there 212
    // lights 4111.
    const Case cases[] = {
        {tesselE, c::rateLock, adapterControl(CONTROL_CLOCKRATE_LOCK), 1},
        {tesselE, c::trueLock, adapterControl(CONTROL_TRUELOCK_ENABLE), 1},
        {tesselE, 4099, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 256},
        {tesselE50, 4111, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 268},
        {ottb, 4117, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 517},
        {zephraN, 4119, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 513},
        {selaA, 4124, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 772},
        {tesselE50, 4125, adapterControl(CONTROL_DIO1_SRC_MODE), 1},
        {tesselE50, 4132, adapterControl(CONTROL_DIO8_SRC_MODE), 1},
        {zephra16, 4133, lineControl(LINE_ZEPHRA, CONTROL_TRIM_AIN_1_4), 1},
        {zephra16, 4144, lineControl(LINE_ZEPHRA, CONTROL_TRIM_AOUT_13_16), 1},
        {zephraN, c::identify, lineControl(LINE_ZEPHRA, CONTROL_IDENTIFY), 1},
        {selaA, 4150, adapterControl(CONTROL_AIN12_TRIM), 1},
        {selaA, 4155, adapterControl(CONTROL_AOUT56_TRIM), 1},
    };
    for (const Case& k : cases)
    {
        ScriptedDevice d;
        // Index 2 rather than 0 makes sure the writes go to the adapter the model was given.
        d.addAdapter(2, k.id);
        // Sela trim rows exist only for controls that can be read, so without these values 4150
        // and 4155 would have no button. The other families are unaffected.
        for (uint16_t control : selaTrimControls)
            d.setValue(2, adapterControl(control), 0);
        CMixerAPI a(d);
        a.Open();
        AdapterPanelModel m(a, 2);
        ASSERT_TRUE(m.buttons().contains(k.cmdid)) << k.cmdid;
        // Clearing after construction limits the comparison to the click, which must cause exactly
        // one write.
        d.clearLog();
        m.click(k.cmdid);
        const std::vector<ScriptedDevice::Set> expected = {{2, k.address, k.value}};
        EXPECT_EQ(d.sets(), expected) << k.cmdid;
        // The button changes with the click itself, before any status block confirms it.
        EXPECT_TRUE(m.button(k.cmdid).on) << k.cmdid;
    }
}

TEST_F(AdapterModelTest, ToggleWritesTheOppositeOfItsState)
{
    card(tesselE);
    SharedControlsBlock b = statusBlock();
    // The update turns the button on first, so the click has to write 0. The single recorded write
    // also shows that update() wrote nothing.
    b.setSampleRateLock(1);
    model().update(b);
    model().click(c::rateLock);
    ASSERT_EQ(device.sets().size(), 1u);
    EXPECT_EQ(device.sets()[0].value, 0u);
    EXPECT_FALSE(model().button(c::rateLock).on);
}

TEST_F(AdapterModelTest, AClickTheCardDidNotTakeGivesWayToTheNextStatusBlock)
{
    card(tesselE50);
    SharedControlsBlock b = statusBlock();
    b.setPreferredClockSource(300); // Internal stays preferred
    model().update(b);
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (int cmdid : {int(c::rateLock), int(c::trueLock), int(c::srcMode) + 2, 4104})
    {
        const bool before = model().button(cmdid).on;
        model().click(cmdid);
        ASSERT_NE(model().button(cmdid).on, before) << cmdid;
        // This block equals the one before the click, so update() must apply its fields even when
        // they have not changed since the last block; skipping equal values would leave the button
        // wrong.
        model().update(b);
        EXPECT_EQ(model().button(cmdid).on, before) << cmdid;
    }
    // Clicking 4104 had darkened Internal, so the block must light 4099 again as well as darken
    // 4104.
    EXPECT_TRUE(model().button(4099).on);
}

TEST_F(AdapterModelTest, SourceClickFormsARadioGroup)
{
    card(selaA);
    model().click(4121);
    // No status block comes between the clicks, so the click itself has to darken 4121.
    model().click(4123);
    EXPECT_FALSE(model().button(4121).on);
    EXPECT_TRUE(model().button(4123).on);
}

TEST_F(AdapterModelTest, ZephraNTrueLockStaysOnWithoutAPreferredSource)
{
    // With a preferred source of 0 a click on the lit button writes 1 again instead of 0, so
    // TrueLock remains on.
    device.setValue(0, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 0);
    card(zephraN);
    SharedControlsBlock b = statusBlock();
    b.setTrueLockEnabled(1);
    model().update(b);
    model().click(c::trueLock);
    ASSERT_EQ(device.sets().size(), 1u);
    EXPECT_EQ(device.sets()[0].value, 1u);

    // Only the device's value changes here, with no status block, so the click must read the
    // preferred source from the device. The button is still lit, and now the click may write 0.
    device.setValue(0, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED), 1);
    model().click(c::trueLock);
    EXPECT_EQ(device.sets().back().value, 0u);
}

TEST_F(AdapterModelTest, ZephraNChannelProbe)
{
    const std::vector<uint16_t> probes = {CONTROL_TRIM_AIN_1_4, CONTROL_TRIM_AIN_9_12, CONTROL_TRIM_AIN_17_20,
                                          CONTROL_TRIM_AIN_25_28};
    // The bound is inclusive to run from no readable probe to all four. Each one adds eight
    // channels: 0, 8, 16, 24 and 32.
    for (size_t readable = 0; readable <= probes.size(); ++readable)
    {
        ScriptedDevice d;
        d.addAdapter(0, zephraN);
        for (size_t i = 0; i < readable; ++i)
            d.setValue(0, lineControl(LINE_ZEPHRA, probes[i]), 0);
        CMixerAPI a(d);
        a.Open();
        EXPECT_EQ(AdapterPanelModel(a, 0).zephraChannels(), int(readable) * 8);
    }
}

TEST_F(AdapterModelTest, ZephraTrimsOfASixteenChannelUnit)
{
    // This is the only trim with a value, yet eight rows appear: here the unit's size decides the
    // rows, not readability as on a Sela. The other trims start as +4 dBu.
    device.setValue(0, lineControl(LINE_ZEPHRA, CONTROL_TRIM_AIN_5_8), 1);
    card(zephra16);
    const std::vector<std::string> expected = {"Analog In 1-4",   "Analog In 5-8",   "Analog In 9-12",
                                               "Analog In 13-16", "Analog Out 1-4",  "Analog Out 5-8",
                                               "Analog Out 9-12", "Analog Out 13-16"};
    EXPECT_EQ(trimCaptions(), expected);
    // Output ids start at 4141 whatever the number of inputs; the four input rows end at 4136.
    EXPECT_EQ(model().trimRows()[4].cmdid, 4141);
    EXPECT_EQ(model().button(4133).text, "+4 dBu");
    EXPECT_EQ(model().button(4134).text, "-10 dBV");

    SharedControlsBlock b = statusBlock();
    // The block sets only this trim, but update() takes the others from it too, so 4134 loses the
    // -10 dBV read from the device.
    b.setZephraTrim(CONTROL_TRIM_AOUT_1_4, 1);
    model().update(b);
    EXPECT_EQ(model().button(4134).text, "+4 dBu");
    EXPECT_EQ(model().button(4141).text, "-10 dBV");
    EXPECT_TRUE(model().button(4141).on);
}

TEST_F(AdapterModelTest, ZephraEightGetsFourTrims)
{
    card(zephra8);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(trimCaptions(), (std::vector<std::string>{"Analog In 1-4", "Analog In 5-8", "Analog Out 1-4",
                                                        "Analog Out 5-8"}));
}

TEST_F(AdapterModelTest, ZephraVariantsHaveNoTrims)
{
    // The device id is the same as that of the unit with eight trims; these two values are what
    // tells the variant apart, so they are set before the model is built.
    device.setValue(0, lineControl(LINE_ZEPHRA, CONTROL_FIRMWAREREV), 18);
    device.setValue(0, adapterControl(CONTROL_TRUELOCK_STATUS), 0x80); // bit 6 clear: variant A
    card(zephra16);
    EXPECT_FALSE(model().hasZephraTrimSection());
    EXPECT_TRUE(model().trimRows().empty());
}

TEST_F(AdapterModelTest, SelaTrimsLeaveOutUnreadableRowsAndAreReadOnEveryStatusBlock)
{
    device.setValue(0, adapterControl(CONTROL_AIN12_TRIM), 1);
    device.setValue(0, adapterControl(CONTROL_AIN56_TRIM), 0);
    device.setValue(0, adapterControl(CONTROL_AOUT34_TRIM), 0);
    card(selaA);
    // Ids belong to controls, not to row positions: the three rows keep 4150, 4152 and 4154
    // although 4151 and 4153 are left out.
    EXPECT_EQ(trimCaptions(), (std::vector<std::string>{"Analog In 1-2", "Analog In 5-6", "Analog Out 3-4"}));
    EXPECT_EQ(model().button(4150).text, "Variable");
    EXPECT_EQ(model().button(4152).text, "+20 dBu FS");

    device.setValue(0, adapterControl(CONTROL_AIN12_TRIM), 0);
    device.setValue(0, adapterControl(CONTROL_AOUT34_TRIM), 1);
    // A fresh block without any trim set is passed, so the new texts come from reading the device
    // again.
    model().update(statusBlock());
    EXPECT_EQ(model().button(4150).text, "+20 dBu FS");
    EXPECT_EQ(model().button(4154).text, "Variable");

    device.removeValue(0, adapterControl(CONTROL_AOUT34_TRIM)); // unreadable now reads as off
    model().update(statusBlock());
    EXPECT_EQ(model().button(4154).text, "+20 dBu FS");
}

TEST_F(AdapterModelTest, IdentifyGoesDarkOnTheFourthStatusUpdate)
{
    card(zephraN);
    model().click(c::identify);
    EXPECT_TRUE(model().button(c::identify).on);
    SharedControlsBlock fast;
    // If these ten counted, the button would be dark before the loop below starts.
    for (int i = 0; i < 10; ++i)
        model().update(fast); // fast blocks do not count
    // The light is timed by status updates, not by a clock, so how long it lasts depends on how
    // often they arrive.
    for (int update = 1; update <= 3; ++update)
    {
        model().update(statusBlock());
        EXPECT_TRUE(model().button(c::identify).on) << update;
    }
    model().update(statusBlock());
    EXPECT_FALSE(model().button(c::identify).on);
    EXPECT_EQ(model().identifyTicks(), 0);
}

} // namespace
} // namespace orva
