#include "orva/platform/SystemRestart.h"

#include "ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orva::platform
{
namespace
{

class RestartCommand : public ::testing::Test
{
protected:
    void TearDown() override { unsetenv("ORVA_RESTART_COMMAND"); }
    void command(const std::string& text) { setenv("ORVA_RESTART_COMMAND", text.c_str(), 1); }

    const testing::ScratchFolder scratch{"restart"};
    const std::filesystem::path& folder = scratch.path();
};

TEST(SplitCommandLine, BlanksSeparateAndNothingElseIsSpecial)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(splitCommandLine(""), V{});
    EXPECT_EQ(splitCommandLine("   \t "), V{});
    EXPECT_EQ(splitCommandLine("orvactl  restart\t--machine"), (V{"orvactl", "restart", "--machine"}));
    // Quotes do not group: 'c d' falls into two words, each keeping its quote mark.
    EXPECT_EQ(splitCommandLine(" a;b 'c d' $(x) "), (V{"a;b", "'c", "d'", "$(x)"}));
}

TEST_F(RestartCommand, WithoutACommandNothingRestarts)
{
    unsetenv("ORVA_RESTART_COMMAND");
    const RestartOutcome outcome = restartComputer();
    EXPECT_FALSE(outcome.started);
    EXPECT_FALSE(outcome.callerMustEnd);
    EXPECT_NE(outcome.message.find("ORVA_RESTART_COMMAND"), std::string::npos);
    // A command of blanks alone splits into no words and counts as none.
    command("   ");
    EXPECT_FALSE(restartComputer().started);
}

TEST_F(RestartCommand, RunsTheCommandWithoutAShell)
{
    // A shell would run two commands and make "a" and "b"; without one, touch gets two names.
    command("touch " + (folder / "a").string() + ";touch " + (folder / "b").string());
    // The files are looked for right after this call, which therefore has to wait for the command
    // to end.
    const RestartOutcome outcome = restartComputer();
    EXPECT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.callerMustEnd);
    // Split at blanks, the arguments are "<folder>/a;touch" and "<folder>/b", so the semicolon
    // becomes part of a file name.
    EXPECT_TRUE(std::filesystem::exists(folder / "a;touch"));
    EXPECT_TRUE(std::filesystem::exists(folder / "b"));
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
}

TEST_F(RestartCommand, ReportsACommandThatFailsOrIsMissing)
{
    // This program starts but exits with a failure status, which must not be reported as a restart
    // under way.
    command("false");
    RestartOutcome outcome = restartComputer();
    EXPECT_FALSE(outcome.started);
    EXPECT_NE(outcome.message.find("failed"), std::string::npos);
    // Here nothing can be started at all, and the message has to tell the two cases apart.
    command((folder / "no-such-program").string());
    outcome = restartComputer();
    EXPECT_FALSE(outcome.started);
    EXPECT_NE(outcome.message.find("could not be started"), std::string::npos);
}

} // namespace
} // namespace orva::platform
