/*
 * Checks the menu that tesselFamilyRecordSources builds from a multiplexer's item texts, the
 * selected item, the OLink module and the AES50 switch. Entries keep the item order, so an entry's
 * index gives both its command and its sub-menu.
 */
#include "orva/legacy/values/RecordSourceChoices.h"

#include <gtest/gtest.h>

namespace orva::legacy::values
{
namespace
{

std::vector<std::string> texts(int count)
{
    std::vector<std::string> made;
    for (int i = 0; i < count; ++i)
        made.push_back("In " + std::to_string(i));
    return made;
}

TEST(RecordSourceChoices, TheFirstSixteenInTheMenuTheOLinkInputsInTheirOwn)
{
    // Items from 16 count from the OLink base. Module 1 has eight channels per input: 25 - 16 = 9
    // is input 2, channel 2. Module 2 has left and right pairs: 23 - 16 = 7 is input 4, right, and
    // 24 is past the last pair. Modules 0 and 255 keep the given text.
    const struct
    {
        int item;
        uint32_t module;
        bool aes50;
        const char* text;
        const char* subMenu;
    } cases[] = {{0, 0, false, "In 0", ""},
                 {15, 1, false, "In 15", ""},
                 {16, 0, false, "In 16", "OLink"},
                 {16, 1, false, "OL-ADAT In 1 Channel 1", "OLink"},
                 {25, 1, false, "OL-ADAT In 2 Channel 2", "OLink"},
                 {23, 2, false, "OL-AES Digital In 4 Right", "OLink"},
                 {24, 2, false, "Undefined", "OLink"},
                 {31, 255, false, "In 31", "OLink"},
                 {32, 0, true, "In 32", "AES50 01-16"},
                 {48, 0, true, "In 48", "AES50 17-32"},
                 {79, 0, true, "In 79", "AES50 33-48"},
                 {40, 0, false, "In 40", ""}};
    for (const auto& c : cases)
    {
        const auto menu = tesselFamilyRecordSources(texts(80), 3, c.module, c.aes50);
        ASSERT_EQ(menu.size(), 80u);
        const RecordSourceChoice& item = menu[static_cast<size_t>(c.item)];
        EXPECT_EQ(item.command, 800 + c.item);
        EXPECT_EQ(item.text, c.text) << c.item;
        EXPECT_EQ(item.subMenu, c.subMenu) << c.item;
        EXPECT_EQ(item.checked, c.item == 3);
    }
}

TEST(RecordSourceChoices, NoCheckWithoutSelectionAndNoCommandBeyondTheRange)
{
    // The selection 0xFFFFFFFF matches no item index, so nothing is checked.
    const auto none = tesselFamilyRecordSources(texts(4), 0xFFFFFFFF, 0, false);
    for (const auto& item : none)
        EXPECT_FALSE(item.checked);
    // 899 stands for "no source": a multiplexer with more items stops before it.
    const auto many = tesselFamilyRecordSources(texts(150), 0, 0, true);
    // Commands start at 800, so items 0 to 98 fit below 899.
    ASSERT_EQ(many.size(), 99u);
    EXPECT_EQ(many.back().command, 898);
}

} // namespace
} // namespace orva::legacy::values
