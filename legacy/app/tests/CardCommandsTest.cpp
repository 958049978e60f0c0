/*
 * Checks the tables that link menu command ids, driver control ids and menu items. cardCommandFor
 * turns an id into a kind of write, a control and an argument, or into nothing;
 * addControlMenuItems works from the other end and adds the items that suit a control found on the
 * card. The same ids have to appear on both sides, or a menu item would run the wrong command.
 * Everything here is plain data, so no fake driver or GUI is set up.
 */
#include "orva/legacy/app/CardCommands.h"

#include "orva/legacy/app/CommandPrompts.h"
#include "orva/legacy/app/DocumentMenu.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

using Kind = CardCommand::Kind;

TEST(CardCommandsTest, EachIdWritesItsControl)
{
    struct Case
    {
        int id;
        Kind kind;
        uint16_t control;
        // Its meaning depends on the kind: an item index for SelectItem, a bit number for FlipBit
        // and the value itself for WriteValue. Toggle leaves it at 0.
        uint32_t argument;
        // Tells apart two commands for the same control: 260 and 261 both toggle 238, and only 261
        // is meant for the Zephra line.
        bool zephra;
    };
    // Within a run of item commands the argument is the distance from the first id, so 240 gives
    // item 0 and 247 item 7. The values for control 256 double instead: 370 writes 32 and 375,
    // five steps on, writes 32 * 2^5 = 1024. 383 is a known command of kind Nothing, which differs
    // from having no command.
    const Case cases[] = {
        {240, Kind::SelectItem, 24, 0, false},   {247, Kind::SelectItem, 24, 7, false},
        {260, Kind::Toggle, 238, 0, false},      {261, Kind::Toggle, 238, 0, true},
        {270, Kind::SelectItem, 42, 0, false},   {271, Kind::SelectItem, 42, 1, false},
        {272, Kind::Toggle, 46, 0, false},       {284, Kind::SelectItem, 43, 4, false},
        {285, Kind::Toggle, 20, 0, false},       {286, Kind::Toggle, 21, 0, false},
        {287, Kind::FlipBit, 48, 0, false},      {289, Kind::FlipBit, 48, 2, false},
        {290, Kind::Toggle, 239, 0, false},      {300, Kind::SelectItem, 52, 0, false},
        {301, Kind::SelectItem, 52, 1, false},   {311, Kind::SelectItem, 57, 1, false},
        {323, Kind::SelectItem, 224, 3, false},  {330, Kind::Toggle, 112, 0, false},
        {334, Kind::SelectItem, 113, 3, false},  {335, Kind::Toggle, 114, 0, false},
        {337, Kind::SelectItem, 115, 1, false},  {342, Kind::SelectItem, 241, 2, false},
        {350, Kind::Toggle, 230, 0, false},      {353, Kind::Toggle, 233, 0, false},
        {354, Kind::Toggle, 235, 0, false},      {358, Kind::Toggle, 245, 0, false},
        {370, Kind::WriteValue, 256, 32, false}, {375, Kind::WriteValue, 256, 1024, false},
        {383, Kind::Nothing, 0, 0, false},       {390, Kind::Toggle, 237, 0, false},
        {392, Kind::Toggle, 268, 0, false},
    };
    for (const Case& c : cases)
    {
        const auto command = cardCommandFor(c.id);
        // Has to be an ASSERT, because the checks after it dereference the optional.
        ASSERT_TRUE(command) << c.id;
        EXPECT_EQ(command->kind, c.kind) << c.id;
        EXPECT_EQ(command->controlId, c.control) << c.id;
        EXPECT_EQ(command->argument, c.argument) << c.id;
        EXPECT_EQ(command->zephraLine, c.zephra) << c.id;
    }
    // 220, 230 and 232 have prompts but write no card control through this table. 248, 273, 312,
    // 376 and 393 each lie one past an id in the table above and so test where the runs end.
    for (int id : {220, 230, 231, 232, 248, 273, 312, 376, 393})
        EXPECT_FALSE(cardCommandFor(id)) << id;
}

TEST(CardCommandsTest, PromptsAndMeterRanges)
{
    EXPECT_EQ(commandPrompt(220), "Restores all controls to the factory default settings");
    EXPECT_EQ(commandPrompt(230), "Keeps Mixer window always visible");
    EXPECT_EQ(commandPrompt(232), "Sets Level Meters to 70dB range (+16dB to -54dB where 0dB=-16dBFS)");
    // An unknown id gives an empty prompt, not an error.
    EXPECT_EQ(commandPrompt(4242), "");
    // The range is the full span in decibels: +16 down to -54, as the prompt of 232 says, makes
    // 70. An id without a range gives 0.
    EXPECT_EQ(meterRangeForCommand(232), 70);
    EXPECT_EQ(meterRangeForCommand(234), 114);
    EXPECT_EQ(meterRangeForCommand(235), 0);
}

TEST(DocumentMenuTest, CardControlsAddTheirItems)
{
    DocumentMenu menu = initialDocumentMenu();
    const size_t settingsBefore = menu.settings.size();
    // The last two fields tell whether the control sits on the Zephra line and whether the
    // driver's own library is in use; both influence which items are added.
    addControlMenuItems(menu, {266, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Restore", {}, false, true});
    EXPECT_EQ(menu.mixer.front().id, 220);
    EXPECT_EQ(menu.mixer.front().shortcut, "Ctrl+D");

    addControlMenuItems(
        menu, {42, MIXERCONTROL_CONTROLTYPE_MUX, "Digital Format", {"S/PDIF", "AES/EBU"}, false, true});
    // The two new entries are a separator and one item with a submenu. The second submenu entry
    // carries 271, the command that selects item 1 of control 42.
    ASSERT_EQ(menu.settings.size(), settingsBefore + 2);
    EXPECT_TRUE(menu.settings[settingsBefore].isSeparator());
    EXPECT_EQ(menu.settings.back().submenu[1].id, 271);

    // The buffer sizes only with the driver's own library, before the last Settings item.
    addControlMenuItems(menu, {256, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Buffer", {}, false, false});
    EXPECT_EQ(menu.settings.size(), settingsBefore + 2);
    addControlMenuItems(menu, {256, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Buffer", {}, false, true});
    EXPECT_EQ(menu.settings[menu.settings.size() - 2].text, "&Buffer Size");

    addControlMenuItems(menu, {238, MIXERCONTROL_CONTROLTYPE_BOOLEAN, "TrueLock", {}, true, true});
    addControlMenuItems(menu, {230, MIXERCONTROL_CONTROLTYPE_BOOLEAN, "Auto Recalibrate", {}, false, true});
    ASSERT_EQ(menu.advanced.size(), 2u);
    // On the Zephra line TrueLock gets 261, the id whose command has zephraLine set.
    EXPECT_EQ(menu.advanced[0].id, 261);
    EXPECT_EQ(menu.advanced[1].id, 350);

    // Wide wire items stay off the Zephra line; other controls add nothing.
    const size_t before = menu.settings.size();
    addControlMenuItems(menu, {20, MIXERCONTROL_CONTROLTYPE_BOOLEAN, "Wide Wire In", {}, true, true});
    addControlMenuItems(menu, {6, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", {}, false, true});
    EXPECT_EQ(menu.settings.size(), before);
}

} // namespace
} // namespace orva::legacy
