/*
 * Checks which entries the mixer and settings menus hold for different cards and units. The
 * fixture's card() and unit() script adapter 0, then settingsMenu builds the menu, and outline()
 * flattens one level of it into strings that can be compared as a list. The device has to be
 * scripted before the menu is built, because the finished items are plain values that don't follow
 * later changes.
 */
#include "orva/app/MenuModel.h"

#include "ScriptedDevice.h"
#include "orva/app/MixerCommands.h"
#include "orva/driver/CMixerAPI.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

using orva::testing::ScriptedDevice;
namespace ids = command_ids;

// A compact spelling of a menu: sub-menus by name, separators as "-", the header as "[header]",
// commands by name.
std::vector<std::string> outline(const std::vector<MenuItem>& items)
{
    std::vector<std::string> lines;
    for (const MenuItem& item : items)
    {
        switch (item.kind)
        {
        case MenuItem::Kind::command:
            // The result is used without a null check, so every command in a menu under test must
            // be known to findCommand.
            lines.push_back(findCommand(item.commandId)->name);
            break;
        case MenuItem::Kind::separator:
            lines.push_back("-");
            break;
        case MenuItem::Kind::header:
            lines.push_back("[header]");
            break;
        case MenuItem::Kind::subMenu:
            // The mark tells a sub-menu from a command of the same name. Its contents are not
            // listed; a test that needs them calls outline() on its items.
            lines.push_back(item.name + ">");
            break;
        }
    }
    return lines;
}

// Searches this level only and returns the first match, or null. The pointer leads into the given
// vector, so the menu must be kept in a variable while it is used; a temporary would leave it
// dangling.
const MenuItem* subMenu(const std::vector<MenuItem>& items, const std::string& name)
{
    for (const MenuItem& item : items)
        if (item.kind == MenuItem::Kind::subMenu && item.name == name)
            return &item;
    return nullptr;
}

// Holds one scripted device and the API on top of it. A test calls card() once, then unit() if
// something is to sit behind the card.
class MenuModelTest : public ::testing::Test
{
protected:
    void card(uint16_t deviceId, uint32_t firmware = 9)
    {
        device.addAdapter(0, deviceId);
        device.setValue(0, card::adapterControl(card::CONTROL_FIRMWAREREV), firmware);
        // Opened only after the adapter has been added, so that it is there to be found.
        api.Open();
    }
    // A unit behind the card, with both variant bits set so that no variant applies.
    void unit(uint16_t unitId, uint32_t status = 0xC0)
    {
        device.setValue(0, card::lineControl(card::LINE_ZEPHRA, card::CONTROL_DEVICEID), unitId);
        device.setValue(0, card::lineControl(card::LINE_ZEPHRA, card::CONTROL_FIRMWAREREV), 20);
        device.setValue(0, card::lineControl(card::LINE_ZEPHRA, card::CONTROL_TRUELOCK_STATUS), status);
    }

    ScriptedDevice device;
    // Built from device, which must therefore stay declared above it.
    CMixerAPI api{device};
};

TEST_F(MenuModelTest, MixerMenuIsFixed)
{
    EXPECT_EQ(outline(mixerMenu()),
              (std::vector<std::string>{"Restore Defaults", "-", "Open Scene...", "Save Scene...", "-",
                                        "About...", "-", "Exit"}));
}

TEST_F(MenuModelTest, PlainSelaHasNoZephraOrAdatSection)
{
    // No unit() call here, so the lines that describe one are never scripted and the Zephra
    // entries must be absent.
    card(0x33, 1);
    const std::vector<MenuItem> menu = settingsMenu(api, 0);
    EXPECT_EQ(outline(menu),
              (std::vector<std::string>{"Always On Top", "Zoom>", "-", "ASIO Buffer Size>", "Advanced>"}));
    EXPECT_EQ(outline(subMenu(menu, "Advanced")->items),
              (std::vector<std::string>{"Adapter Settings...", "Driver Options...", "Record Dither Type>",
                                        "Allow Clock Change if Active", "Mixer Lock"}));
    // Only the number of choices is fixed here, not their names.
    EXPECT_EQ(subMenu(menu, "Zoom")->items.size(), 8u);
    EXPECT_EQ(subMenu(menu, "ASIO Buffer Size")->items.size(), 9u);
}

TEST_F(MenuModelTest, TesselEWithZephra16AndAdatHasEverySection)
{
    card(0x28, 14);
    // The default status 0xC0 has bits 7 and 6 set, so this is the plain unit with all its trim
    // menus.
    unit(38);
    device.setValue(0, card::lineControl(card::LINE_OLINK, card::CONTROL_OL2_DEVICEID), 1);
    const std::vector<MenuItem> menu = settingsMenu(api, 0);
    EXPECT_EQ(outline(menu), (std::vector<std::string>{"Always On Top",
                                                       "Zoom>",
                                                       "-",
                                                       "[header]",
                                                       "Zephra Sample Rate>",
                                                       "Zephra Sync Source>",
                                                       "Zephra TrueLock\xE2\x84\xA2",
                                                       "To Analog Out>",
                                                       "To Digital Out>",
                                                       "Analog In 1-4 Trim>",
                                                       "Analog In 5-8 Trim>",
                                                       "Analog In 9-12 Trim>",
                                                       "Analog In 13-16 Trim>",
                                                       "Analog Out 1-4 Trim>",
                                                       "Analog Out 5-8 Trim>",
                                                       "Analog Out 9-12 Trim>",
                                                       "Analog Out 13-16 Trim>",
                                                       "-",
                                                       "ADAT Clock Source>",
                                                       "-",
                                                       "ASIO Buffer Size>",
                                                       "Advanced>"}));
    const MenuItem* trim = subMenu(menu, "Analog Out 9-12 Trim");
    ASSERT_EQ(trim->items.size(), 2u);
    // Trim groups are numbered with inputs first: the four input menus are 0 to 3 and the outputs
    // start at 4, so Analog Out 9-12 is 4 + 2 = 6. The second argument picks one of the two
    // choices.
    EXPECT_EQ(trim->items[0].commandId, ids::zephraTrim(6, 0));
    EXPECT_EQ(trim->items[1].commandId, ids::zephraTrim(6, 1));
    EXPECT_EQ(
        outline(subMenu(menu, "Advanced")->items),
        (std::vector<std::string>{"Adapter Settings...", "Driver Options...", "Dual Wire In", "Dual Wire Out",
                                  "Record Dither Type>", "Allow Clock Change if Active",
                                  "Hardware Buffer Size>", "Mixer Lock"}));
    EXPECT_EQ(subMenu(menu, "Zephra Sync Source")->items.size(), 7u);
}

TEST_F(MenuModelTest, Zephra8ShowsFourTrimMenus)
{
    card(0x28);
    // Unit 39 has half the groups of unit 38: two for input and two for output, instead of four
    // each.
    unit(39);
    std::vector<std::string> trims;
    for (const std::string& line : outline(settingsMenu(api, 0)))
        if (line.find("Trim") != std::string::npos)
            trims.push_back(line);
    EXPECT_EQ(trims, (std::vector<std::string>{"Analog In 1-4 Trim>", "Analog In 5-8 Trim>",
                                               "Analog Out 1-4 Trim>", "Analog Out 5-8 Trim>"}));
}

TEST_F(MenuModelTest, ZephraVariantsHaveNoTrimMenus)
{
    card(0x28);
    unit(38, 0x80); // bit 6 clear: variant A
    const std::vector<std::string> lines = outline(settingsMenu(api, 0));
    // This entry shows that the Zephra section is there, so the missing trim menu below is due to
    // the variant and not to a missing section.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "To Digital Out>"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Analog In 1-4 Trim>"), lines.end());
}

TEST_F(MenuModelTest, OtTbZephraHasNoZephraSection)
{
    card(0x2614, 6);
    const std::vector<std::string> lines = outline(settingsMenu(api, 0));
    // Both the header and the first Zephra entry are looked for, so a section that lost only its
    // header would still be noticed.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "[header]"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Zephra Sample Rate>"), lines.end());
}

} // namespace
} // namespace orva::app
