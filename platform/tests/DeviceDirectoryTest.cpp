/*
 * Checks where the device files are looked for, which device names lead there, and which folders
 * are refused. The first two tests steer the lookup through environment variables, which the
 * fixture saves and puts back. The last one changes the mode of a real folder row by row and
 * compares the message that deviceDirectoryProblem gives, where an empty message means no
 * objection.
 */
#include "orva/platform/DeviceDirectory.h"

#include "ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva::platform
{
namespace
{

class DeviceDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The values are copied into strings, since a later setenv may invalidate what getenv
        // returned. A variable that is not set leaves no entry.
        for (const char* name : {"ORVA_DEVICE_DIR", "XDG_RUNTIME_DIR"})
            if (const char* v = std::getenv(name))
                saved.emplace_back(name, v);
    }
    void TearDown() override
    {
        // Both are removed first, so a variable that was unset before the test is unset again
        // after it.
        unsetenv("ORVA_DEVICE_DIR");
        unsetenv("XDG_RUNTIME_DIR");
        for (auto& [name, value] : saved)
            setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(DeviceDirectoryTest, FallsBackFromOverrideToRuntimeDirToTmp)
{
    // The override is used as it stands, while the runtime folder gets a subfolder of its own. The
    // last resort carries the user id in its name, which keeps users apart in the shared /tmp.
    setenv("ORVA_DEVICE_DIR", "/x/devices", 1);
    setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
    EXPECT_EQ(deviceDirectory(), "/x/devices");
    unsetenv("ORVA_DEVICE_DIR");
    EXPECT_EQ(deviceDirectory(), "/run/user/7/orva");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(deviceDirectory(), "/tmp/orva-" + std::to_string(getuid()));
}

TEST_F(DeviceDirectoryTest, MapsOnlyDriverDeviceNames)
{
    setenv("ORVA_DEVICE_DIR", "/d", 1);
    EXPECT_EQ(devicePathForName(L"\\\\.\\O2Mixer0"), std::filesystem::path("/d/O2Mixer0"));
    EXPECT_EQ(devicePathForName(L"\\\\.\\O2Mixer7"), std::filesystem::path("/d/O2Mixer7"));
    // A name needs the device prefix, the driver's own stem and a number. The row with
    // ../../etc/passwd shows that text after the stem cannot lead out of the folder.
    EXPECT_FALSE(devicePathForName(L"\\\\.\\O2Mixer"));
    EXPECT_FALSE(devicePathForName(L"\\\\.\\O2Mixer../../etc/passwd"));
    EXPECT_FALSE(devicePathForName(L"\\\\.\\Other0"));
    EXPECT_FALSE(devicePathForName(L"O2Mixer0"));
}

TEST(DeviceDirectoryProblemTest, OnlyTheUsersOwnClosedFolderIsTrusted)
{
    const testing::ScratchFolder scratch("dir");
    const std::filesystem::path& base = scratch.path();
    const std::filesystem::path dir = base / "dev";
    std::filesystem::create_directory(dir);
    std::filesystem::create_directory_symlink(dir, base / "link");
    struct Case
    {
        mode_t mode;
        std::filesystem::path path;
        const char* problem; // part of the message, or null for none
    };
    // Write permission for the group or for others is enough for a refusal: 0775 fails through the
    // group, 0703 through others alone, while 0755 passes because both may only read and enter.
    const Case cases[] = {
        {0700, dir, nullptr},
        {0755, dir, nullptr},
        {0775, dir, "writable by other users"},
        {0777, dir, "writable by other users"},
        {0703, dir, "writable by other users"},
        {0700, base / "link", "not a folder"},
        {0700, base / "missing", "not a folder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.string() + " " + std::to_string(c.mode));
        // The mode is set on the real folder even in the link row. The link thus points to a
        // folder that would pass, and is refused for being a link.
        ASSERT_EQ(::chmod(dir.c_str(), c.mode), 0);
        const std::string problem = deviceDirectoryProblem(c.path);
        if (c.problem == nullptr)
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    // Only root can give a folder away, so other users skip this part. The mode goes back to 0700
    // to leave the owner as the sole objection.
    if (::geteuid() == 0)
    {
        ASSERT_EQ(::chmod(dir.c_str(), 0700), 0);
        ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
        EXPECT_NE(deviceDirectoryProblem(dir).find("belongs to another user"), std::string::npos);
    }
}

} // namespace
} // namespace orva::platform
