#include "ScratchFolder.h"
#include "TestFiles.h"
#include "orva/platform/ProgramLauncher.h"

#include <windows.h>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace
{

using namespace orva::platform;
namespace fs = std::filesystem;

// Copies of the launch probe under names of the test's own, each of which leaves a mark when it runs.
class Win32ProgramLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tag = std::to_string(GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir / "marks");
        SetEnvironmentVariableW(L"ORVA_LAUNCH_MARKS", (dir / "marks").c_str());
        savedCwd = fs::current_path();
    }
    void TearDown() override
    {
        fs::current_path(savedCwd);
        std::error_code ignored;
        for (const fs::path& file : installed)
            fs::remove(file, ignored);
    }

    fs::path copyProbe(const fs::path& folder, const std::string& name)
    {
        fs::create_directories(folder);
        const fs::path file = folder / name;
        fs::copy_file(besideTestProgram("probe/orva_launch_probe.exe"), file,
                      fs::copy_options::overwrite_existing);
        return file;
    }

    // Waits for the probe's mark; a started program that never leaves one fails the test.
    bool ran(const std::string& name) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (fs::exists(dir / "marks" / (name + ".ran")))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string tag;
    const orva::platform::testing::ScratchFolder scratch{"launch"};
    const fs::path& dir = scratch.path();
    fs::path savedCwd;
    std::vector<fs::path> installed;
};

TEST_F(Win32ProgramLauncherTest, APlainNameIsFoundInTheCurrentFolder)
{
    const std::string name = "Probe-" + tag + ".exe";
    copyProbe(dir, name);
    fs::current_path(dir);
    EXPECT_TRUE(launchWorked(systemProgramLauncher().launch(name)));
    EXPECT_TRUE(ran(name));
    EXPECT_TRUE(systemProgramLauncher().fileExists(name));
}

TEST_F(Win32ProgramLauncherTest, AProgramOfTheSuiteStartsFromTheInstallFolder)
{
    const std::string program = "Probe-" + tag;
    const fs::path file = copyProbe(installFolder(), programFileName(program).string());
    installed.push_back(file);
    fs::current_path(dir);

    // Not in the current folder, so the plain name fails as the dispatcher expects, and the
    // install folder's copy starts.
    EXPECT_FALSE(launchWorked(systemProgramLauncher().launch(programFileName(program))));
    EXPECT_TRUE(launchWorked(systemProgramLauncher().launch(installFolder() / programFileName(program))));
    EXPECT_TRUE(ran(programFileName(program).string()));
    EXPECT_TRUE(systemProgramLauncher().fileExists(file));
}

TEST_F(Win32ProgramLauncherTest, FailuresAreShellCodesOf32OrLessAndRunNothing)
{
    copyProbe(dir, "Second.exe");
    fs::current_path(dir);
    EXPECT_EQ(systemProgramLauncher().launch("Missing-" + tag + ".exe"), launchFileNotFound);
    EXPECT_EQ(systemProgramLauncher().launch(dir / "Missing.exe"), launchFileNotFound);
    // Windows answers "path not found" (3) here, Wine "file not found" (2).
    EXPECT_FALSE(launchWorked(systemProgramLauncher().launch(dir / "no folder" / "Second.exe")));
    // A name that a command interpreter would split is one file name that does not exist.
    EXPECT_FALSE(launchWorked(systemProgramLauncher().launch("Missing.exe & Second.exe")));
    EXPECT_FALSE(systemProgramLauncher().fileExists("Missing.exe"));
    EXPECT_FALSE(systemProgramLauncher().fileExists(dir));
}

} // namespace
