/*
 * Checks where the failure message of a binding ends up. With no service installed it is printed
 * to standard error as caption, colon, text; an installed object receives it instead, until
 * nullptr is installed. The installed service is shared state, so a test that sets it must also
 * clear it.
 */
#include "orva/mixerapi/MessageBoxService.h"

#include "FakeMixerLibraries.h"
#include "orva/mixerapi/CMixerAPI.h"

#include <gtest/gtest.h>

namespace
{

using namespace orva::mixerapi;
using namespace orva::mixerapi::testing;

TEST(MessageBoxServiceTest, WithoutAnInstalledServiceTheBoxGoesToStandardError)
{
    ::testing::internal::CaptureStderr();
    installedMessageBoxService().show("GetProcAddress failed", "OmixerGetLineInfo");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "OmixerGetLineInfo: GetProcAddress failed\n");
}

TEST(MessageBoxServiceTest, BindingsShowTheirBoxesThroughTheInstalledService)
{
    FakeMixerLibrary incomplete(fakeDriverLibraryWithoutPath(1));
    FakeMixerLoader loader(fakeDriverLibraryWithoutPath(1), "");
    RecordingMessageBox recording;
    installMessageBoxService(&recording);
    {
        CMixerAPI api(loader);
        EXPECT_FALSE(api.IsAttached());
    }
    // Cleared while recording is still alive, so no later box goes to a destroyed object.
    installMessageBoxService(nullptr);
    EXPECT_EQ(recording.shown, (std::vector<std::pair<std::string, std::string>>{
                                   {"GetProcAddress failed", "OmixerGetNumDevs"}}));

    ::testing::internal::CaptureStderr();
    CMixerAPI api(loader);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "OmixerGetNumDevs: GetProcAddress failed\n");
    EXPECT_EQ(recording.shown.size(), 1u) << "uninstalled, the service is no longer used";
}

} // namespace
