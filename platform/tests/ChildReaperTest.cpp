/*
 * Checks the two ways of collecting a finished child process: waitForChild, which blocks and gives
 * the wait status, and reapWhenDone, which returns at once and leaves the collecting to happen
 * later. The children are short shell scripts started by startShell. InterruptingTimer disturbs
 * the blocking wait with signals, and the last test uses a file to decide when its child ends.
 */
#include "orva/platform/ChildReaper.h"

#include "ScratchFolder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace orva::platform
{
namespace
{

// Gives the child's process id, or -1 when it could not be started.
pid_t startShell(const char* script)
{
    char sh[] = "sh", c[] = "-c";
    // The argument list wants writable characters, so the script is copied.
    std::string text = script;
    char* argv[] = {sh, c, text.data(), nullptr};
    pid_t child = -1;
    return ::posix_spawnp(&child, "sh", nullptr, nullptr, argv, environ) == 0 ? child : -1;
}

// A timer whose signal interrupts blocking calls (no SA_RESTART) every few milliseconds.
class InterruptingTimer
{
public:
    InterruptingTimer()
    {
        // The empty braces zero the flags, which is what leaves SA_RESTART out.
        struct sigaction action
        {
        };
        // The handler does nothing but must exist: the default action of SIGALRM ends the process.
        action.sa_handler = [](int) {};
        ::sigaction(SIGALRM, &action, &previous);
        // First after 5 ms, then every 5 ms, so a child that sleeps 0.3 s sees its waiter
        // interrupted about 60 times.
        const itimerval every{{0, 5000}, {0, 5000}};
        ::setitimer(ITIMER_REAL, &every, nullptr);
    }
    // The timer stops before the old handler returns; the other way round, a late signal could
    // meet the default action and end the test program.
    ~InterruptingTimer()
    {
        const itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &previous, nullptr);
    }

private:
    struct sigaction previous
    {
    };
};

TEST(ChildReaper, WaitingOutlastsTheSignalsThatInterruptIt)
{
    const pid_t child = startShell("sleep 0.3; exit 7");
    ASSERT_GT(child, 0);
    std::optional<int> status;
    {
        const InterruptingTimer timer;
        status = waitForChild(child);
    }
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 7);
}

TEST(ChildReaper, AProcessThatIsNoChildCannotBeWaitedFor)
{
    // A process is never its own child, so the wait fails at once and leaves the reason in errno.
    EXPECT_FALSE(waitForChild(::getpid()).has_value());
    EXPECT_EQ(errno, ECHILD);
}

TEST(ChildReaper, AChildReapedAsideLeavesNoZombieAndNobodyWaits)
{
    // The child runs until the test removes its file, so a reaper that waited would never return.
    const testing::ScratchFolder folder("reaper");
    const std::filesystem::path running = folder.path() / "running";
    std::ofstream(running).put('1');
    const std::string script = "while [ -e '" + running.string() + "' ]; do sleep 0.01; done";
    const pid_t child = startShell(script.c_str());
    ASSERT_GT(child, 0);
    reapWhenDone(child);
    EXPECT_EQ(::kill(child, 0), 0) << "the child was still running when the reaper took it";
    std::filesystem::remove(running);
    // A zombie still takes signals; a reaped child is gone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Signal 0 delivers nothing and only asks whether the process exists. The deadline turns a
    // child that is never collected into a failed test instead of an endless loop.
    while (::kill(child, 0) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(::kill(child, 0), 0);
    EXPECT_EQ(errno, ESRCH);
}

} // namespace
} // namespace orva::platform
