/*
 * Table tests for two helpers: one gives a chosen save path the .oms extension, the other finds
 * the scene path in a command line or yields nullopt.
 */
#include "orva/legacy/app/SceneFiles.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

TEST(SceneFiles, ASaveAlwaysWritesAnOmsFile)
{
    const struct
    {
        const char* chosen;
        // Only the last extension is replaced, and a dot in a directory name is not taken for one.
        const char* written;
    } cases[] = {{"/s/a.txt", "/s/a.oms"},     {"/s/a.oms", "/s/a.oms"}, {"/s/a", "/s/a.oms"},
                 {"/s/a.b.txt", "/s/a.b.oms"}, {"/s.d/a", "/s.d/a.oms"}, {"/s/a.OMS", "/s/a.oms"}};
    for (const auto& c : cases)
        EXPECT_EQ(sceneSavePath(c.chosen), std::filesystem::path(c.written)) << c.chosen;
}

TEST(SceneFiles, TheSceneACommandLineNames)
{
    const struct
    {
        const char* commandLine;
        // Words with a leading dash are passed over, and the first path left wins.
        std::optional<std::string> scene;
    } cases[] = {{"", std::nullopt},
                 {"  ", std::nullopt},
                 {"-psn_0", std::nullopt},
                 {"/home/u/a.oms", "/home/u/a.oms"},
                 {"\"/home/u/my scene.oms\"", "/home/u/my scene.oms"},
                 {"-x /home/u/a.oms /home/u/b.oms", "/home/u/a.oms"}};
    for (const auto& c : cases)
        EXPECT_EQ(sceneFileOnCommandLine(c.commandLine), c.scene) << c.commandLine;
}

} // namespace
} // namespace orva::legacy
