/*
 * Checks how the four hot-key sets are written to the registry and read back. Saving writes one
 * binary value per set under the current user's key, and loading treats each value on its own. A
 * missing or oversized value gives a zeroed set instead of an error. The registry here is kept in
 * files in a scratch folder, so a second registry object on the same folder shows what was really
 * stored.
 */
#include "orva/tray/HotKeySetStore.h"

#include "ScratchRegistry.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using namespace orva::tray;
using orva::platform::FileRegistry;
using orva::platform::RegistryRoot;
using orva::platform::RegistryValue;
using orva::platform::testing::ScratchRegistry;
namespace fs = std::filesystem;

class HotKeySetStoreTest : public ::testing::Test
{
protected:
    ScratchRegistry scratch{"hotkeys"};
    // Both members below refer into the scratch registry, which is therefore declared before them.
    const fs::path& root = scratch.root;
    FileRegistry* const registry = &scratch.registry;
};

TEST_F(HotKeySetStoreTest, MissingKeyGivesFourZeroedSets)
{
    EXPECT_EQ(loadHotKeySets(*registry), HotKeySets{});
}

TEST_F(HotKeySetStoreTest, SavedSetsComeBackAsBinaryValuesNamedSetOneToFour)
{
    HotKeySets sets{};
    sets[0].active = 1;
    sets[0].channels = 0x3;
    sets[0].key = {0x70, 0x71, 0x72, 0x73};
    sets[3].mixer = 2;
    sets[3].reserved = {9, 8, 7};
    sets[3].modifiers[1] = modifierCtrl;
    ASSERT_TRUE(saveHotKeySets(*registry, sets));

    for (int s = 0; s < 4; ++s)
    {
        const auto value = registry->get(RegistryRoot::CurrentUser, "Software\\Orva\\TrayVolume",
                                         "Set " + std::to_string(s + 1));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->type, RegistryValue::Type::Binary);
        // Four bytes each for the active flag with its reserved bytes, the mixer and the channels,
        // then four keys and four modifiers of four bytes: 12 + 16 + 16 = 44.
        EXPECT_EQ(value->binary.size(), 44u);
    }
    FileRegistry reopened(root / "user", root / "machine");
    EXPECT_EQ(loadHotKeySets(reopened), sets);
}

TEST_F(HotKeySetStoreTest, EachUnreadableValueLeavesOnlyItsOwnSetZeroed)
{
    HotKeySets sets{};
    for (auto& set : sets)
        set.active = 1;
    ASSERT_TRUE(saveHotKeySets(*registry, sets));
    // Set 2 too long to fit, Set 3 a short word (type not checked), Set 4 missing.
    const std::string key = trayVolumeKey;
    ASSERT_TRUE(registry->set(RegistryRoot::CurrentUser, key, "Set 2",
                              RegistryValue::ofBinary(std::vector<uint8_t>(60, 1))));
    // The number is stored low byte first as 01 02 00 00, so it fills the active flag with 1 and
    // the first reserved byte with 2. The rest of the record stays zero.
    ASSERT_TRUE(registry->set(RegistryRoot::CurrentUser, key, "Set 3", RegistryValue::ofDword(0x0201)));
    ASSERT_TRUE(registry->remove(RegistryRoot::CurrentUser, key, "Set 4"));

    const HotKeySets loaded = loadHotKeySets(*registry);
    EXPECT_EQ(loaded[0].active, 1);
    EXPECT_EQ(loaded[1], HotKeySet{});
    EXPECT_EQ(loaded[2].active, 1);
    EXPECT_EQ(loaded[2].reserved[0], 2);
    EXPECT_EQ(loaded[2].mixer, 0u);
    EXPECT_EQ(loaded[3], HotKeySet{});
}

TEST_F(HotKeySetStoreTest, KeyThatCannotBeCreatedWritesNothing)
{
    // The user's registry folder is a plain file, so no key can be made below it.
    fs::create_directories(root);
    {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the registry tries to use the path.
        std::ofstream(root / "user") << "not a folder";
    }
    HotKeySets sets{};
    sets[0].active = 1;
    EXPECT_FALSE(saveHotKeySets(*registry, sets));
    EXPECT_EQ(loadHotKeySets(*registry), HotKeySets{});
}

} // namespace
