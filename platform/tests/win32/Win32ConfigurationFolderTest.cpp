#include "orva/platform/ConfigurationFolder.h"

#include <windows.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{

using orva::platform::userConfigurationFolder;

TEST(Win32ConfigurationFolderTest, TheUsersApplicationDataUnlessTheSuitesOwnVariableSaysOtherwise)
{
    _wputenv_s(L"ORVA_CONFIG_HOME", L""); // an empty value removes the variable
    wchar_t appData[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH), 0u);
    // Never the drive's root, which HOME-based folders fall back to when HOME is unset.
    _wputenv_s(L"HOME", L"");
    const std::filesystem::path folder = userConfigurationFolder();
    EXPECT_EQ(folder, std::filesystem::path(appData) / L"Orva");
    EXPECT_TRUE(std::filesystem::is_directory(folder.parent_path()));

    _wputenv_s(L"ORVA_CONFIG_HOME", L"C:\\orva-test-config");
    EXPECT_EQ(userConfigurationFolder(), std::filesystem::path(L"C:\\orva-test-config"));
    _wputenv_s(L"ORVA_CONFIG_HOME", L"");
}

} // namespace
