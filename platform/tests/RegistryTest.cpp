/*
 * Checks the registry that is kept in files: each key is a folder and its values lie in a
 * .values.json inside it, with one folder tree for the user and one for the machine. The tests
 * write through one FileRegistry and look at the result through it, through a second instance on
 * the same folders, or directly on the disk. They cover types and names, keys that are refused,
 * damaged or unsuitable files, and file modes. The last test is about writeFileAtomically on its
 * own.
 */
#include "orva/platform/Registry.h"

#include "ScratchRegistry.h"
#include "UmaskGuard.h"
#include "orva/platform/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using namespace orva::platform;
using orva::platform::testing::ScratchRegistry;
using orva::platform::testing::UmaskGuard;
namespace fs = std::filesystem;

class RegistryTest : public ::testing::Test
{
protected:
    // Comes first because root and registry refer into it and are initialised after it.
    ScratchRegistry scratch{"registry"};
    const fs::path& root = scratch.root;
    FileRegistry* const registry = &scratch.registry;
};

TEST_F(RegistryTest, ValuesOfEveryTypeRoundTripThroughANewInstance)
{
    const std::string key = "Software\\Orva\\TrayVolume";
    // The largest 32-bit value shows that numbers are not treated as signed on the way through the
    // file. The string below brings a line break and letters outside ASCII, and the binary value
    // bytes that are not valid text.
    ASSERT_TRUE(registry->set(RegistryRoot::CurrentUser, key, "Count", RegistryValue::ofDword(0xFFFFFFFF)));
    ASSERT_TRUE(registry->set(RegistryRoot::CurrentUser, key, "Name", RegistryValue::ofString("Zeile\näöü")));
    ASSERT_TRUE(
        registry->set(RegistryRoot::CurrentUser, key, "Set 1", RegistryValue::ofBinary({0, 1, 0xFE, 0xFF})));

    // A new instance on the same folders has nothing in memory, so what it answers must have come
    // from the disk.
    FileRegistry reopened(root / "user", root / "machine");
    EXPECT_EQ(reopened.getDword(RegistryRoot::CurrentUser, key, "Count"), 0xFFFFFFFFu);
    EXPECT_EQ(reopened.getString(RegistryRoot::CurrentUser, key, "Name"), "Zeile\näöü");
    EXPECT_EQ(reopened.getBinary(RegistryRoot::CurrentUser, key, "Set 1"),
              (std::vector<uint8_t>{0, 1, 0xFE, 0xFF}));
    // A value read as another type is absent, as a typed query on Windows fails.
    EXPECT_FALSE(reopened.getString(RegistryRoot::CurrentUser, key, "Count"));
    // The hives are apart.
    EXPECT_FALSE(reopened.get(RegistryRoot::LocalMachine, key, "Count"));
}

TEST_F(RegistryTest, SeveralValuesAtOnceJoinWhatTheKeyHolds)
{
    ASSERT_TRUE(registry->set(RegistryRoot::LocalMachine, "K", "Kept", RegistryValue::ofDword(1)));
    ASSERT_TRUE(
        registry->setValues(RegistryRoot::LocalMachine, "K",
                            {{"kept", RegistryValue::ofDword(2)}, {"New", RegistryValue::ofString("n")}}));
    // "kept" and "Kept" are one name, so the group overwrites the old value and adds only "New",
    // which makes two values and not three.
    EXPECT_EQ(registry->getDword(RegistryRoot::LocalMachine, "K", "Kept"), 2u);
    EXPECT_EQ(registry->getString(RegistryRoot::LocalMachine, "K", "New"), "n");
    EXPECT_EQ(registry->valueNames(RegistryRoot::LocalMachine, "K").size(), 2u);
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCase)
{
    ASSERT_TRUE(registry->set(RegistryRoot::CurrentUser, "Software\\Orva\\Orva Mixer\\Settings", "Zoom",
                              RegistryValue::ofDword(2)));
    EXPECT_EQ(registry->getDword(RegistryRoot::CurrentUser, "software\\ORVA\\orva mixer\\settings", "zoom"),
              2u);
    // The second write spells both the key and the value differently and must still land in the
    // same place.
    ASSERT_TRUE(registry->set(RegistryRoot::CurrentUser, "SOFTWARE\\orva\\Orva Mixer\\Settings", "ZOOM",
                              RegistryValue::ofDword(3)));
    // One value remains, under the spelling of the latest write.
    EXPECT_EQ(registry->valueNames(RegistryRoot::CurrentUser, "Software\\Orva\\Orva Mixer\\Settings"),
              std::vector<std::string>{"ZOOM"});
    // One subkey shows that the other spelling of the path did not grow a second folder beside the
    // first.
    EXPECT_EQ(registry->subkeys(RegistryRoot::CurrentUser, "Software\\Orva"),
              std::vector<std::string>{"Orva Mixer"});
    EXPECT_TRUE(registry->remove(RegistryRoot::CurrentUser, "Software\\Orva\\Orva Mixer\\Settings", "zoom"));
    EXPECT_FALSE(registry->get(RegistryRoot::CurrentUser, "Software\\Orva\\Orva Mixer\\Settings", "Zoom"));
}

TEST_F(RegistryTest, KeysThatWouldLeaveTheHiveAreRefused)
{
    // Besides the steps upward, a slash inside a name, an empty name between two backslashes and
    // the name of the values file itself are refused. The last would put a folder where the key's
    // values belong.
    for (const std::string key :
         {"..\\x", "Software\\..\\..\\etc", "a/b", "a\\\\b", "Software\\.values.json"})
    {
        EXPECT_FALSE(registry->set(RegistryRoot::CurrentUser, key, "v", RegistryValue::ofDword(1))) << key;
        // Asking follows the same rule as writing, so a refused key does not exist even where the
        // disk holds something at that path.
        EXPECT_FALSE(registry->keyExists(RegistryRoot::CurrentUser, key)) << key;
    }
    // From the user's hive, "..\\x" would have ended up here.
    EXPECT_FALSE(fs::exists(root / "x"));
}

TEST_F(RegistryTest, AStoreThatMayNotBeWrittenFailsAndKeepsItsValues)
{
    // This write also creates the .values.json that serves as the blocked hive's folder below.
    ASSERT_TRUE(registry->set(RegistryRoot::LocalMachine, "Software\\Orva\\Registration", "Name",
                              RegistryValue::ofString("kept")));
    // A hive that cannot be written (here a file in place of its folder's key, which even root
    // cannot write into) fails every write and keeps what it holds.
    FileRegistry blocked(root / "user",
                         root / "machine" / "Software" / "Orva" / "Registration" / ".values.json");
    EXPECT_FALSE(
        blocked.set(RegistryRoot::LocalMachine, "Software", "Name", RegistryValue::ofString("lost")));
    EXPECT_FALSE(blocked.createKey(RegistryRoot::LocalMachine, "Software\\Other"));
    // Read through the first registry, whose values file is the very one the blocked hive ran
    // into.
    EXPECT_EQ(registry->getString(RegistryRoot::LocalMachine, "Software\\Orva\\Registration", "Name"),
              "kept");
}

TEST_F(RegistryTest, DamagedValuesFileReadsAsEmptyAndIsReplacedOnWrite)
{
    // Creates the key's folder, without which the stream below could not open its file.
    ASSERT_TRUE(registry->createKey(RegistryRoot::CurrentUser, "K"));
    std::ofstream(root / "user" / "K" / ".values.json")
        << "{\"a\": {\"type\": \"dword\", \"value\": 1e30}, garbage";
    // The text breaks off into garbage, and its number is far beyond 32 bits. The value is then
    // simply absent, with no error for the caller.
    EXPECT_FALSE(registry->get(RegistryRoot::CurrentUser, "K", "a"));
    // The damaged text does not block a write: the file is made anew and holds the new value.
    ASSERT_TRUE(registry->set(RegistryRoot::CurrentUser, "K", "b", RegistryValue::ofDword(7)));
    EXPECT_EQ(registry->getDword(RegistryRoot::CurrentUser, "K", "b"), 7u);
}

TEST_F(RegistryTest, AValuesFileThatIsNoRegularFileOrTooLargeReadsAsEmpty)
{
    // A pipe would block the read, a device would feed it without end; more than any key's values
    // is damaged, even when it would parse.
    const fs::path file = root / "user" / "K" / ".values.json";
    // The first two rows put something else in the file's place. The third appends 5 MiB of spaces
    // to valid JSON, which would still parse, so only the size can be the reason for the refusal.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", file); }},
        {"too large", [&] { std::ofstream(file, std::ios::app) << std::string(5 * 1024 * 1024, ' '); }},
    };
    for (const auto& [name, plant] : cases)
    {
        SCOPED_TRACE(name);
        // From the second row on the key is already there, and creating it again must still
        // succeed.
        ASSERT_TRUE(registry->createKey(RegistryRoot::CurrentUser, "K"));
        ASSERT_TRUE(registry->set(RegistryRoot::CurrentUser, "K", "a", RegistryValue::ofDword(1)));
        // The pipe and the link need the path to be free, while the large file is made by adding
        // to the one just written.
        if (name != "too large")
            fs::remove(file);
        plant();
        EXPECT_FALSE(registry->get(RegistryRoot::CurrentUser, "K", "a"));
        // Clears the way for the next row, which starts with a normal values file again.
        fs::remove(file);
    }
}

// Takes the mode of the path itself, not of a link's target, with the special bits included. A
// failed query gives 0, which matches none of the modes expected here.
mode_t modeOf(const fs::path& path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(RegistryTest, EveryFolderAndFileOfAHiveGetsItsModeWhateverTheUmask)
{
    // The hives lie in folders that do not exist yet, as a machine folder given outside the device
    // folder does; the folder above them keeps its own mode.
    const fs::path outside = root / "outside";
    fs::create_directory(outside);
    ::chmod(outside.c_str(), 0751);
    struct Case
    {
        RegistryRoot hive;
        mode_t umask, folderMode, fileMode;
    };
    // The user's hive is closed to everyone else, while the machine's hive can be read by all. The
    // umasks would spoil either: 0755 under 0077 would become 0700, and under 0777 a new folder
    // would have no permission at all.
    const Case cases[] = {
        {RegistryRoot::CurrentUser, 0000, 0700, 0600},  {RegistryRoot::CurrentUser, 0022, 0700, 0600},
        {RegistryRoot::CurrentUser, 0777, 0700, 0600},  {RegistryRoot::LocalMachine, 0000, 0755, 0644},
        {RegistryRoot::LocalMachine, 0077, 0755, 0644},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // Each row gets a folder of its own, such as outside/0/hive. Neither part exists yet, so
        // the store has to create both and give both the mode.
        const fs::path hive = outside / std::to_string(n++) / "hive";
        // One path serves for both hives, since a row writes to only one of them.
        FileRegistry store(hive, hive);
        {
            // The guard covers only the writes; its block ends before the modes are read.
            const UmaskGuard mask(c.umask);
            ASSERT_TRUE(store.set(c.hive, "Software\\Orva\\Mixer", "Value", RegistryValue::ofDword(1)));
            ASSERT_TRUE(store.createKey(c.hive, "Software\\Orva\\Other"));
        }
        SCOPED_TRACE(::testing::Message() << "umask " << std::oct << c.umask);
        EXPECT_EQ(modeOf(hive.parent_path()), c.folderMode);
        EXPECT_EQ(modeOf(hive), c.folderMode);
        // Only the key with a value has a file. The key that was merely created adds a folder and
        // no file, and a temporary file left behind would raise the count.
        size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(hive))
        {
            const bool folder = entry.is_directory();
            files += folder ? 0 : 1;
            EXPECT_EQ(modeOf(entry.path()), folder ? c.folderMode : c.fileMode) << entry.path();
        }
        EXPECT_EQ(files, 1u);
    }
    // The folder above the hives existed before and must not be adjusted along with them.
    EXPECT_EQ(modeOf(outside), 0751u);
}

TEST_F(RegistryTest, AtomicWriteNeverFollowsALinkAndLeavesNoTemporaryFile)
{
    const fs::path target = root / "victim";
    std::ofstream(target) << "victim";
    const fs::path file = root / "settings";
    std::string error;
    // The first write finds no file and the second replaces one, so both paths are taken.
    ASSERT_TRUE(writeFileAtomically(file, "new", error)) << error;
    // A link planted where a fixed temporary name would be is left alone.
    fs::create_symlink(target, root / "settings.tmp");
    ASSERT_TRUE(writeFileAtomically(file, "newer", error)) << error;
    std::ifstream in(target);
    // The inner parentheses keep this from being read as the declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "victim");
    std::ifstream written(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(written)), {}), "newer");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // Without a mode given, the file belongs to its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root))
        ++entries;
    EXPECT_EQ(entries, 3u); // victim, settings, settings.tmp
    // A missing folder is not created but reported, and the message names the path.
    EXPECT_FALSE(writeFileAtomically(root / "missing-folder" / "f", "x", error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos);
}

} // namespace
