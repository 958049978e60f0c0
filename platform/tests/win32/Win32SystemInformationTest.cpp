#include "orva/platform/InternetConnection.h"
#include "orva/platform/SystemInformation.h"

#include <gtest/gtest.h>

namespace
{

using namespace orva::platform;

TEST(Win32SystemInformationTest, DescribesTheRunningSystemPlausibly)
{
    const SystemInformation info = systemInformation();
    EXPECT_EQ(info.systemName, "Windows NT");
    EXPECT_GE(info.majorVersion, 5u);
    EXPECT_FALSE(info.buildText.empty());
    EXPECT_GE(info.processorCount, 1u);
    EXPECT_EQ(info.architectureName, "Intel");
    EXPECT_GT(info.processorLevel, 0);
    EXPECT_GT(info.physicalBytes, 16ull << 20);
    EXPECT_GT(info.availablePhysicalBytes, 0u);
    EXPECT_LE(info.availablePhysicalBytes, info.physicalBytes);
    EXPECT_LE(info.availablePageFileBytes, info.pageFileBytes);
}

// The system's Internet connection library is found and answers; whether the machine counts as
// connected depends on its network, so only the attempt, which is a no-op on a direct line, is asked.
TEST(Win32InternetConnectionTest, TheConnectionLibraryIsLoadedAndAnswers)
{
    auto internet = openInternetConnection("Orva Registration Wizard");
    ASSERT_NE(internet, nullptr);
    EXPECT_TRUE(internet->attemptConnect());
    EXPECT_TRUE(internet->canHangUp());
}

} // namespace
