/*
 * Checks the mixer's command table and the functions that turn a command id into a control write,
 * a tick, a menu state or a zoom factor. A value or toggle command goes from its id through
 * controlCommand to perform, which ends as a set in the ScriptedDevice's log; isTicked and
 * commandState then read the same device values back. The log grows over a whole test, so a test
 * that compares it completely has to start from a log without earlier sets.
 */
#include "orva/app/MixerCommands.h"

#include "ScriptedDevice.h"
#include "orva/driver/CMixerAPI.h"

#include <gtest/gtest.h>
#include <set>

namespace orva::app
{

using namespace orva::card;
namespace
{

using orva::testing::ScriptedDevice;
namespace ids = command_ids;

// The adapter numbers leave a gap on purpose of the checks below: 0 and 2 exist, 1 does not, so a
// command sent to a list position instead of an adapter number shows up. Each test gets its own
// fixture, and values set in one do not reach the next.
class MixerCommandsTest : public ::testing::Test
{
protected:
    MixerCommandsTest()
    {
        device.addAdapter(0, 0x28);
        device.addAdapter(2, 0x33);
        api.Open();
    }

    // Must stay above api, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    ScriptedDevice device;
    CMixerAPI api{device};
};

TEST_F(MixerCommandsTest, TableHoldsEveryCommandOnceInOrder)
{
    const auto& table = commandTable();
    // One term per group of commands, 84 in all. A command added to or taken from the table
    // changes this sum too.
    EXPECT_EQ(table.size(), 8u + 8 + 6 + 7 + 1 + 4 + 4 + 16 + 4 + 3 + 2 + 1 + 7 + 9 + 2 + 2);
    std::set<int> ids;
    // insert reports false in its second member when the id is already in the set, so a duplicate
    // is named by its hexadecimal id.
    for (const CommandInfo& info : table)
        EXPECT_TRUE(ids.insert(info.id).second) << std::hex << info.id;
    EXPECT_EQ(table.front().id, ids::exit);
    EXPECT_EQ(table.back().id, ids::driverOptions);
    EXPECT_EQ(findCommand(ids::restoreDefaults)->description,
              "Restores all controls to factory default settings.");
    EXPECT_EQ(findCommand(ids::restoreDefaults)->key, DefaultKey::ctrlR);
    EXPECT_EQ(findCommand(ids::exit)->key, DefaultKey::altF4);
    // The three escaped bytes are the trade mark sign in UTF-8, so the comparison does not depend
    // on the encoding of this source.
    EXPECT_EQ(findCommand(ids::zephraTrueLock)->name, "Zephra TrueLock\xE2\x84\xA2");
    EXPECT_EQ(findCommand(ids::zephraTrim(7, 1))->name, "-10 dBV");
    EXPECT_EQ(findCommand(ids::asioBufferSize + 8)->name, "8192");
    EXPECT_EQ(findCommand(ids::zoomAuto + 3)->description, "Set Orva Mixer window to normal size.");
    EXPECT_EQ(findCommand(0x200006), nullptr);
}

struct WriteCase
{
    int id;
    ControlAddress address;
    uint32_t value;
};

TEST_F(MixerCommandsTest, ValueCommandsWriteTheirValueAndTickWhenEqual)
{
    // The offset within a group is not the value written. Sync source entry 3 writes 6 while entry
    // 4 writes 3, and hardware buffer size entry 0 writes 0 while entry 6 writes 64. Reordering a
    // menu group therefore needs the values moved along with the ids.
    const WriteCase cases[] = {
        {ids::zephraSampleRate + 3, lineControl(LINE_ZEPHRA, CONTROL_CLOCKRATE_SELECT), 96000},
        {ids::zephraSyncSource + 3, lineControl(LINE_ZEPHRA, CONTROL_CLOCKSOURCE), 6},
        {ids::zephraSyncSource + 4, lineControl(LINE_ZEPHRA, CONTROL_CLOCKSOURCE), 3},
        {ids::zephraDigitalOut + 2, lineControl(LINE_ZEPHRA, CONTROL_FP_DIGITALOUT_SOURCE), 2},
        {ids::zephraTrim(5, 1), lineControl(LINE_ZEPHRA, CONTROL_TRIM_AOUT_5_8), 1},
        {ids::adatClockSource + 3, lineControl(LINE_OLINK, CONTROL_OL2_ADAT_CLKSRC), 3},
        {ids::recordDither + 1, adapterControl(CONTROL_DITHER_TYPE), 1},
        {ids::hardwareBufferSize, adapterControl(CONTROL_DRV_PCIE_HWBUFFERSIZE), 0},
        {ids::hardwareBufferSize + 6, adapterControl(CONTROL_DRV_PCIE_HWBUFFERSIZE), 64},
        {ids::asioBufferSize + 2, adapterControl(CONTROL_DRV_ASIO_BUFFERSIZE), 128},
    };
    for (const WriteCase& c : cases)
    {
        const std::optional<ControlCommand> command = controlCommand(c.id);
        ASSERT_TRUE(command) << std::hex << c.id;
        // Starts from a neighbouring value, such as 96001 for 96000, so that the tick is off first
        // and its later appearance can only come from perform.
        device.setValue(0, c.address, c.value + 1);
        EXPECT_FALSE(isTicked(api, 0, *command)) << std::hex << c.id;
        // Leaves only this command's writes in the log, so the comparison below also fails on a
        // second or stray set.
        device.clearLog();
        perform(api, 0, *command);
        EXPECT_EQ(device.sets(), (std::vector<ScriptedDevice::Set>{{0, c.address, c.value}}))
            << std::hex << c.id;
        EXPECT_TRUE(isTicked(api, 0, *command)) << std::hex << c.id;
    }
}

TEST_F(MixerCommandsTest, MenuItemStateIsReadWhenTheMenuIsBuilt)
{
    const ControlAddress lock = adapterControl(CONTROL_CLOCKRATE_LOCK);
    // (id, the card's Sample Rate Lock, Always On Top, Driver Options installed) -> state
    const struct
    {
        int id;
        uint32_t lockValue;
        bool onTop;
        bool optionsInstalled;
        // The first flag is the tick. The second is false only in the row where Driver Options is
        // not installed.
        CommandState state;
    } cases[] = {
        {ids::sampleRateLock, 1, false, true, {true, true}},
        {ids::sampleRateLock, 0, true, true, {false, true}},
        {ids::alwaysOnTop, 1, true, true, {true, true}},
        {ids::alwaysOnTop, 1, false, true, {false, true}},
        {ids::driverOptions, 1, false, false, {false, false}},
        {ids::driverOptions, 1, false, true, {false, true}},
        {ids::about, 1, true, false, {false, true}},
    };
    for (const auto& c : cases)
    {
        device.setValue(2, lock, c.lockValue); // changed behind the mixer: the next menu shows it
        EXPECT_EQ(commandState(c.id, &api, 2, c.onTop, c.optionsInstalled), c.state) << std::hex << c.id;
    }
    // The ticks are those of the shown adapter, and nothing is ticked without a device channel.
    device.setValue(0, lock, 0);
    // Opposite values on the two cards: reading the wrong adapter would turn both of the next
    // expectations around.
    device.setValue(2, lock, 1);
    EXPECT_FALSE(commandState(ids::sampleRateLock, &api, 0, false, true).ticked);
    EXPECT_TRUE(commandState(ids::sampleRateLock, &api, 2, false, true).ticked);
    // Adapter 2 still holds 1 here, so the missing tick comes from the null API and not from the
    // card's value.
    EXPECT_FALSE(commandState(ids::sampleRateLock, nullptr, 2, false, true).ticked);
}

TEST_F(MixerCommandsTest, TogglesWriteTheOppositeOfTheirTick)
{
    const std::optional<ControlCommand> lock = controlCommand(ids::mixerLock);
    ASSERT_TRUE(lock);
    // Unreadable counts as 0: unticked, so the toggle writes 1.
    perform(api, 0, *lock);
    EXPECT_EQ(device.sets().back(), (ScriptedDevice::Set{0, adapterControl(CONTROL_MIXER_LOCK), 1}));
    EXPECT_TRUE(isTicked(api, 0, *lock));
    // The value is now 1 and the command ticked, so the same call writes 0.
    perform(api, 0, *lock);
    EXPECT_EQ(device.sets().back(), (ScriptedDevice::Set{0, adapterControl(CONTROL_MIXER_LOCK), 0}));

    // A toggle is ticked by 5 as well: its tick does not ask for exactly 1, unlike the value
    // commands, which compare with their own value.
    device.setValue(0, adapterControl(CONTROL_WIDEWIREIN), 5);
    EXPECT_TRUE(isTicked(api, 0, *controlCommand(ids::dualWireIn)));
    for (int id : {ids::trueLock, ids::sampleRateLock, ids::clockChangeIfActive, ids::dualWireOut,
                   ids::zephraTrueLock})
        EXPECT_TRUE(controlCommand(id)->toggle) << std::hex << id;
    EXPECT_EQ(controlCommand(ids::zephraTrueLock)->line, LINE_ZEPHRA);
}

TEST_F(MixerCommandsTest, OnlyControlCommandsWriteAndZoomsMapToFactors)
{
    // These ids give an empty result, so a caller has to handle them apart from perform. Restoring
    // defaults does write to the cards, but through its own function, tested below.
    for (int id : {ids::exit, ids::openScene, ids::copy, ids::paste, ids::about, ids::alwaysOnTop,
                   ids::zoomAuto, ids::adapterSettings, ids::driverOptions, ids::restoreDefaults})
        EXPECT_FALSE(controlCommand(id)) << std::hex << id;
    // Automatic zoom is the factor -1, which differs from the empty result for an id that is no
    // zoom command. The zoom ids end at offset 7.
    EXPECT_EQ(zoomOfCommand(ids::zoomAuto), -1.0f);
    EXPECT_EQ(zoomOfCommand(ids::zoomAuto + 1), 0.5f);
    EXPECT_EQ(zoomOfCommand(ids::zoomAuto + 7), 2.0f);
    EXPECT_FALSE(zoomOfCommand(ids::zoomAuto + 8));
    EXPECT_FALSE(zoomOfCommand(ids::alwaysOnTop));
}

TEST_F(MixerCommandsTest, RestoreDefaultsResetsEveryTabAdapter)
{
    // The caller names the adapters; one write of 0 is expected for each, in the order of the
    // list.
    const int adapters[] = {0, 2};
    restoreDefaults(api, adapters);
    EXPECT_EQ(device.sets(),
              (std::vector<ScriptedDevice::Set>{{0, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 0},
                                                {2, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 0}}));
}

} // namespace
} // namespace orva::app
