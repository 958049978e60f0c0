#include "orva/platform/DeviceDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>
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
        for (const char* name : {"ORVA_DEVICE_DIR", "XDG_RUNTIME_DIR"})
            if (const char* v = std::getenv(name))
                saved.emplace_back(name, v);
    }
    void TearDown() override
    {
        unsetenv("ORVA_DEVICE_DIR");
        unsetenv("XDG_RUNTIME_DIR");
        for (auto& [name, value] : saved)
            setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(DeviceDirectoryTest, FallsBackFromOverrideToRuntimeDirToTmp)
{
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
    EXPECT_FALSE(devicePathForName(L"\\\\.\\O2Mixer"));
    EXPECT_FALSE(devicePathForName(L"\\\\.\\O2Mixer../../etc/passwd"));
    EXPECT_FALSE(devicePathForName(L"\\\\.\\Other0"));
    EXPECT_FALSE(devicePathForName(L"O2Mixer0"));
}

} // namespace
} // namespace orva::platform
