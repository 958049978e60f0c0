/*
 * Checks the profile, the recent file list and the window placement rules against a scratch
 * file-backed registry. The fixture's tests write through the profile and read back, partly
 * through the registry itself, to pin down where values are stored as well as what returns. The
 * main window tests need no registry, because the clamping works on plain rectangles.
 */
#include "orva/legacy/framework/Profile.h"

#include "ScratchRegistry.h"
#include "orva/legacy/framework/RecentFileList.h"
#include "orva/legacy/framework/WindowPlacement.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>

namespace orva::legacy
{

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowRect and outside the unnamed one. Failures then read like "0,40 400x200".
void PrintTo(const WindowRect& r, std::ostream* out)
{
    *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace
{
namespace fs = std::filesystem;

class ProfileTest : public ::testing::Test
{
protected:
    // Declared first because the members below refer into it, and members are initialised in
    // declaration order.
    platform::testing::ScratchRegistry scratch{"profile"};
    const fs::path& folder = scratch.root;
    platform::FileRegistry& registry = scratch.registry;
    Profile profile{registry, "Orva", "Orva Mixer"};
};

TEST_F(ProfileTest, SectionsAreSubkeysAndTheEmptyOneIsTheKeyItself)
{
    EXPECT_TRUE(profile.writeInt("", "MeterRange", 70));
    EXPECT_TRUE(profile.writeInt("OrvaTWO-A - Record/Play", "WindowX", -5));
    // The percent sign is escaped as well, so this title's key ends in "Record%252FPlay" while the
    // one above ends in "Record%2FPlay".
    EXPECT_TRUE(profile.writeInt("OrvaTWO-A - Record%2FPlay", "WindowX", 9));
    EXPECT_EQ(
        registry.getDword(platform::RegistryRoot::CurrentUser, "Software\\Orva\\Orva Mixer", "MeterRange"),
        70u);
    // A title with a slash keeps a section of its own, apart from one that spells the escape.
    EXPECT_EQ(profile.getInt("OrvaTWO-A - Record/Play", "WindowX", 0), -5);
    EXPECT_EQ(profile.getInt("OrvaTWO-A - Record%2FPlay", "WindowX", 0), 9);
    EXPECT_EQ(profile.getInt("OrvaTWO-A - Outputs", "WindowX", 123), 123);
    // A value of another type counts as missing.
    EXPECT_TRUE(profile.writeString("", "AlwaysOnTop", "yes"));
    EXPECT_EQ(profile.getInt("", "AlwaysOnTop", 0), 0);
}

TEST_F(ProfileTest, TheRecentListKeepsNineNewestFirstWithoutDuplicates)
{
    RecentFileList list(9);
    for (int i = 1; i <= 11; ++i)
        list.add("/scenes/" + std::to_string(i) + ".oms");
    // Entries 11 down to 3 are left after the loop. Adding 5 again moves it to the front, giving
    // 5, 11, 10, 9, 8, 7, 6, 4, 3.
    list.add("/scenes/5.oms");
    ASSERT_EQ(list.entries().size(), 9u);
    EXPECT_EQ(list.entries()[0], "/scenes/5.oms");
    EXPECT_EQ(list.entries()[1], "/scenes/11.oms");
    EXPECT_EQ(list.entries()[8], "/scenes/3.oms");

    list.remove(1);
    list.remove(42);
    ASSERT_TRUE(list.save(profile));
    RecentFileList loaded(9);
    loaded.load(profile);
    EXPECT_EQ(loaded.entries(), list.entries());
    // One of nine entries was removed, so the ninth slot must be absent from the saved list.
    EXPECT_EQ(profile.getString(RecentFileList::section, "File9", "none"), "none");
}

TEST(WindowPlacementTest, TheMainWindowStaysAtLeast150PixelsInsideTheScreen)
{
    const WindowRect screen{0, 0, 1920, 1080};
    struct Case
    {
        WindowRect stored, shown;
    };
    // With a margin of 150 the limits are 1920 - 150 = 1770 across and 1080 - 150 = 930 down.
    // Negative positions come back to 0, and the last case sits exactly on both limits and must
    // not move.
    const Case cases[] = {
        {{4000, 100, 800, 600}, {1770, 100, 800, 600}},
        {{-300, -20, 800, 600}, {0, 0, 800, 600}},
        {{100, 2000, 800, 600}, {100, 930, 800, 600}},
        {{1770, 930, 800, 600}, {1770, 930, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepMainWindowOnScreen(c.stored, screen), c.shown) << c.stored.x << "," << c.stored.y;
}

TEST(WindowPlacementTest, ADamagedMainWindowSizeComesBackUsableAndWithinTheScreen)
{
    const WindowRect screen{0, 0, 1920, 1080};
    struct Case
    {
        int width, height, shownWidth, shownHeight;
    };
    // The extreme values are harmless to the arithmetic because sizes are only compared, never
    // added. Width and height are corrected independently, as the mixed cases show.
    const Case cases[] = {
        {1, 1, mainWindowMinimumWidth, mainWindowMinimumHeight},
        {0, 0, mainWindowMinimumWidth, mainWindowMinimumHeight},
        {-5000, -1, mainWindowMinimumWidth, mainWindowMinimumHeight},
        {notStored, notStored, mainWindowMinimumWidth, mainWindowMinimumHeight},
        {INT_MIN, INT_MAX, mainWindowMinimumWidth, 1080},
        {100000, 100000, 1920, 1080},
        {2000, 50, 1920, mainWindowMinimumHeight},
        {800, 600, 800, 600},
    };
    for (const Case& c : cases)
    {
        const WindowRect shown = keepMainWindowOnScreen({100, 100, c.width, c.height}, screen);
        EXPECT_EQ(shown, (WindowRect{100, 100, c.shownWidth, c.shownHeight})) << c.width << "x" << c.height;
    }
    // A screen smaller than the minimum still holds the whole window.
    EXPECT_EQ(keepMainWindowOnScreen({0, 0, 1, 1}, {0, 0, 300, 200}), (WindowRect{0, 0, 300, 200}));
}

TEST_F(ProfileTest, AChildPlacementComesBackWithinTheViewsSize)
{
    const std::string title = "OrvaTWO-A - Outputs";
    // Nothing kept: shown normally where the framework puts it.
    ChildPlacement none = readChildPlacement(profile, title, 400, 300, 160, 26);
    EXPECT_EQ(none.showCommand, 1);
    EXPECT_FALSE(none.move);

    // On reading, x rises from -10 to 0 and the width drops from 900 to the natural 400; the
    // height of 200 lies between 26 and 300 and stays.
    writeChildPlacement(profile, title, ShowCommand::Normal, {-10, 40, 900, 200});
    ChildPlacement kept = readChildPlacement(profile, title, 400, 300, 160, 26);
    // A fatal check, since the next line dereferences the optional.
    ASSERT_TRUE(kept.move);
    EXPECT_EQ(*kept.move, (WindowRect{0, 40, 400, 200}));
    EXPECT_TRUE(kept.resize);

    // One negative size is enough to clear the resize flag, even though the width is still valid.
    profile.writeInt(title, "WindowCY", -1);
    EXPECT_FALSE(readChildPlacement(profile, title, 400, 300, 160, 26).resize);

    writeChildPlacement(profile, title, ShowCommand::Minimised, {1, 2, 3, 4});
    ChildPlacement minimised = readChildPlacement(profile, title, 400, 300, 160, 26);
    EXPECT_EQ(minimised.showCommand, 2);
    EXPECT_FALSE(minimised.move);
    // Minimised keeps the last normal rectangle untouched.
    EXPECT_EQ(profile.getInt(title, "WindowX", 0), -10);

    // A damaged kept size never shrinks the frame below its own minimum.
    struct Case
    {
        int width, height;
        WindowRect shown;
    };
    // The last case needs both bounds at once: the width is cut to 400 while the height is raised
    // from 3 to 26.
    const Case damaged[] = {
        {0, 0, {5, 6, 160, 26}},
        {1, 1, {5, 6, 160, 26}},
        {100000, 3, {5, 6, 400, 26}},
    };
    for (const Case& c : damaged)
    {
        writeChildPlacement(profile, title, ShowCommand::Normal, {5, 6, c.width, c.height});
        const ChildPlacement restored = readChildPlacement(profile, title, 400, 300, 160, 26);
        ASSERT_TRUE(restored.move);
        EXPECT_EQ(*restored.move, c.shown) << c.width << "x" << c.height;
    }

    // The title of 120 characters is found under its first 80, which shows that the section name
    // is cut before it reaches the profile.
    const std::string longTitle(120, 'x');
    writeChildPlacement(profile, longTitle, ShowCommand::Normal, {5, 6, 7, 8});
    EXPECT_EQ(profile.getInt(std::string(80, 'x'), "WindowX", 0), 5);
}

} // namespace
} // namespace orva::legacy
