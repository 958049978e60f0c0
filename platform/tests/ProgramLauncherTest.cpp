/*
 * Checks how programs are found and started, and which codes a failed start gives. The fixture
 * writes small scripts into a scratch folder, and each leaves a mark file when it runs, which is
 * how a test knows that the program truly ran. PATH and the current folder belong to the whole
 * process, so the tests change them freely and the fixture puts both back.
 */
#include "orva/platform/ProgramLauncher.h"

#include "ScratchFolder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace orva::platform
{
namespace
{

namespace fs = std::filesystem;

class ProgramLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "bin");
        // Copied into a string, since setenv may invalidate the pointer; an unset PATH is kept as
        // an empty one.
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        savedCwd = fs::current_path();
    }

    void TearDown() override
    {
        ::setenv("PATH", savedPath.c_str(), 1);
        // TearDown runs before the members are destroyed, so the process has left the scratch
        // folder by the time that object goes.
        fs::current_path(savedCwd);
    }

    // A program that leaves a mark file (named after the program) in the test folder when it runs.
    fs::path writeProgram(const fs::path& folder, const std::string& name, bool executable = true)
    {
        const fs::path file = folder / name;
        // The script names touch by its full path because the tests cut PATH down to their own bin
        // folder.
        std::ofstream(file) << "#!/bin/sh\n/usr/bin/touch '" << (dir / ("ran-" + name)).string() << "'\n";
        fs::permissions(file,
                        executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return file;
    }

    bool ran(const std::string& name)
    {
        // A launch may return before the program has done its work, so the mark is awaited for up
        // to 200 times 10 ms, about 2 seconds.
        for (int i = 0; i < 200; ++i)
        {
            if (fs::exists(dir / ("ran-" + name)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Stands before dir, which refers into it.
    const orva::platform::testing::ScratchFolder scratch{"launch"};
    const fs::path& dir = scratch.path();
    std::string savedPath;
    fs::path savedCwd;
};

TEST_F(ProgramLauncherTest, PlainNameIsFoundAlongPathThenInTheCurrentFolder)
{
    writeProgram(dir / "bin", "OnPath");
    writeProgram(dir, "InCwd");
    ::setenv("PATH", (dir / "bin").c_str(), 1);
    // InCwd lies outside PATH, so only the current folder can supply it.
    fs::current_path(dir);

    EXPECT_TRUE(launchWorked(systemProgramLauncher().launch("OnPath")));
    EXPECT_TRUE(launchWorked(systemProgramLauncher().launch("InCwd")));
    EXPECT_TRUE(ran("OnPath"));
    EXPECT_TRUE(ran("InCwd"));
}

TEST_F(ProgramLauncherTest, FailuresAreShellCodesOf32OrLess)
{
    ::setenv("PATH", (dir / "bin").c_str(), 1);
    fs::current_path(dir);
    writeProgram(dir / "bin", "NotExecutable", false);

    // Names and full paths report a missing file alike. A file without execute permission and a
    // folder both exist, so they give access denied instead.
    EXPECT_EQ(systemProgramLauncher().launch("Missing"), launchFileNotFound);
    EXPECT_EQ(systemProgramLauncher().launch(dir / "Missing"), launchFileNotFound);
    EXPECT_EQ(systemProgramLauncher().launch(dir / "bin" / "NotExecutable"), launchAccessDenied);
    EXPECT_EQ(systemProgramLauncher().launch(dir / "bin"), launchAccessDenied);
    // Found by its plain name, the same file must fail too, but which code it gives is left open.
    EXPECT_FALSE(launchWorked(systemProgramLauncher().launch("NotExecutable")));
}

TEST_F(ProgramLauncherTest, NamesAreNeverInterpretedByAShell)
{
    ::setenv("PATH", (dir / "bin").c_str(), 1);
    fs::current_path(dir);
    // The whole text counts as one file name, with the semicolon and the spaces in it. No such
    // file exists, so the launch must fail.
    const std::string hostile = "x; touch " + (dir / "ran-shell").string();
    EXPECT_FALSE(launchWorked(systemProgramLauncher().launch(hostile)));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "ran-shell"));
}

TEST_F(ProgramLauncherTest, InstallFolderIsTheFolderOfTheRunningProgram)
{
    EXPECT_TRUE(fs::exists(installFolder()));
    EXPECT_TRUE(fs::is_directory(installFolder()));
    // The program's name is used as it stands here, with no ending added.
    EXPECT_EQ(programFileName("OMixer"), fs::path("OMixer"));
}

} // namespace
} // namespace orva::platform
