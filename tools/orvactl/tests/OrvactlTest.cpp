// orvactl end to end: the real daemon in a temporary device folder, the real tool against it.

#include "BlockText.h"
#include "ScratchFolder.h"
#include "orva/platform/ChildReaper.h"
#include "orva/platform/UniqueFd.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Both spawn calls pass this on, so a variable that a test sets or unsets in its own process also
// changes for the programs it starts.
extern char** environ;

namespace
{

using orva::platform::UniqueFd;

// A variable that is set but empty counts as unset, so the folder fixed at build time is used.
std::filesystem::path binDir()
{
    if (const char* dir = std::getenv("ORVA_BIN_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return ORVA_BIN_DIR_DEFAULT;
}

std::filesystem::path machineFile(const char* name)
{
    return std::filesystem::path(ORVA_MACHINES_DIR) / name;
}

// An exit code of -1 means that the program could not be started or did not end by itself, for
// example because a signal killed it. No expectation in these tests asks for -1.
struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Returns at end of file or on a read error. A pipe reaches its end only when every copy of its
// writing end is closed, including the one in this process.
std::string readAll(int fd)
{
    std::string text;
    std::array<char, 4096> buffer;
    ssize_t n;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
        text.append(buffer.data(), size_t(n));
    return text;
}

// Runs a program to its end and collects what it wrote.
ProgramRun run(const std::filesystem::path& program, const std::vector<std::string>& args)
{
    int out[2], err[2];
    if (::pipe(out) != 0)
        return {};
    // The descriptors are owned from here on, so the early return after a failed second pipe still
    // closes the first one.
    const UniqueFd outReader(out[0]);
    UniqueFd outWriter(out[1]);
    if (::pipe(err) != 0)
        return {};
    const UniqueFd errReader(err[0]);
    UniqueFd errWriter(err[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The child needs only the writing ends, so its copies of the reading ends are closed.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    // The pointers in argv point into these strings. The vector must be complete before they are
    // taken, because a later insertion could move the strings.
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Both writing ends must be closed here before reading starts; while this process held one
    // open, readAll would never see the end of the output.
    outWriter.reset();
    errWriter.reset();
    ProgramRun r;
    if (spawned == 0)
    {
        // The two pipes are read at the same time. Read one after the other, a program that fills
        // the error pipe would block while this side still waits for the end of its standard
        // output.
        std::thread errorsRead([&] { r.err = readAll(errReader.get()); });
        r.out = readAll(outReader.get());
        // The thread writes r.err, so it has to finish before the result is returned.
        errorsRead.join();
        // The child is collected after both outputs have ended, so waiting for it cannot block it
        // on a full pipe.
        const std::optional<int> status = orva::platform::waitForChild(pid);
        r.exitCode = status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }
    return r;
}

// The daemon, started in its own device folder and stopped with SIGTERM.
class Daemon
{
public:
    // Returns once the daemon has reported that it is ready, or when waiting for that has failed.
    // The constructor raises no error in either case, so a test has to check the ready flag before
    // it relies on the daemon.
    Daemon(const std::filesystem::path& dir, const char* machine, const std::filesystem::path& state = {})
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        const UniqueFd reader(out[0]);
        UniqueFd writer(out[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = (binDir() / "orva-simdriver").string();
        std::vector<std::string> all{program, "--machine", machineFile(machine).string(), "--device-dir",
                                     dir.string()};
        // The state option is passed only when a path was given, so other tests run without a
        // state file.
        if (!state.empty())
            all.insert(all.end(), {"--state", state.string()});
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With this copy closed, a daemon that exits early ends the pipe, and the loop below stops
        // at once instead of waiting for the timeout.
        writer.reset();
        // Wait for "ready" on standard output.
        std::string line;
        // The 5000 ms apply to each wait for more output, not to the whole start.
        pollfd p{out[0], POLLIN, 0};
        while (line.find("ready\n") == std::string::npos && ::poll(&p, 1, 5000) > 0)
        {
            char c[64];
            const ssize_t n = ::read(out[0], c, sizeof(c));
            if (n <= 0)
                break;
            // Output is collected across reads because the word can arrive in pieces, such as
            // "rea" and then "dy".
            line.append(c, size_t(n));
        }
        ready = line.find("ready\n") != std::string::npos;
    }
    ~Daemon() { stop(); }

    // May be called more than once: the first call ends the daemon and later ones, such as that of
    // the destructor, return the remembered code. It returns only after the process has ended, so
    // a test can then check what the daemon left on disk.
    int stop()
    {
        if (pid <= 0)
            return exitCode;
        ::kill(pid, SIGTERM);
        const std::optional<int> status = orva::platform::waitForChild(pid);
        pid = -1;
        exitCode = status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
        return exitCode;
    }

    bool ready = false;

private:
    // Values of 0 and below must never reach kill, where they address process groups or every
    // process that may be signalled; stop checks for them first.
    pid_t pid = -1;
    int exitCode = -1;
};

// A driver that takes every connection and, at the first request, refuses it as one too many
// or just hangs up.
class UnwillingDriver
{
public:
    // The socket is bound and listening before the thread starts, so a tool run right after
    // construction can already connect.
    UnwillingDriver(const std::filesystem::path& socket, bool refuse) : path(socket)
    {
        listener.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // The address is zeroed first and one byte is held back, so the copied path always ends in
        // a zero.
        std::strncpy(a.sun_path, path.c_str(), sizeof(a.sun_path) - 1);
        EXPECT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
        EXPECT_EQ(::listen(listener.get(), 16), 0);
        thread = std::thread(
            [this, refuse]
            {
                for (;;)
                {
                    // Connections are served one at a time. The descriptor closes at the end of
                    // each round, and that is the hang-up the tool sees.
                    const UniqueFd connection(::accept(listener.get(), nullptr, nullptr));
                    const int s = connection.get();
                    // accept fails once the destructor has shut the listener down, which ends the
                    // thread.
                    if (s < 0)
                        return;
                    uint8_t header[12];
                    // Waits for the full 12 bytes, so the refusal answers a request instead of
                    // arriving before one. Without refuse the request is read and the connection
                    // closed with no reply.
                    if (::recv(s, header, sizeof(header), MSG_WAITALL) == 12 && refuse)
                    {
                        // The tool is expected to report this reply as too many connections.
                        // MSG_NOSIGNAL on the send keeps a tool that has already gone from ending
                        // the test process with SIGPIPE.
                        const uint8_t busy[8] = {2, 0, 0, 0, 0, 0, 0, 0};
                        ::send(s, busy, sizeof(busy), MSG_NOSIGNAL);
                    }
                }
            });
    }
    // Shutting the listener down wakes a blocked accept, without which the join would wait
    // forever. Removing the socket file lets the next driver bind the same path.
    ~UnwillingDriver()
    {
        ::shutdown(listener.get(), SHUT_RDWR);
        listener.reset();
        thread.join();
        ::unlink(path.c_str());
    }

private:
    std::filesystem::path path;
    UniqueFd listener;
    std::thread thread;
};

// Stands between the tool and the daemon and hangs up every connection once the tool has sent
// `cut` bytes in all, as a driver that dies in the middle of a long walk; then it takes no
// connection.
class DyingDriver
{
public:
    // The limit counts bytes from the tool over all connections together, not for each one. The
    // largest size_t makes a plain relay that never cuts.
    DyingDriver(const std::filesystem::path& socket, const std::filesystem::path& daemonSocket, size_t cut)
        : path(socket), daemonPath(daemonSocket), cut(cut)
    {
        listener.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_un a = addressOf(path);
        EXPECT_EQ(::bind(listener.get(), reinterpret_cast<const sockaddr*>(&a), sizeof(a)), 0);
        EXPECT_EQ(::listen(listener.get(), 16), 0);
        acceptor = std::thread(
            [this]
            {
                for (;;)
                {
                    // Each accepted connection gets its own thread, so one that stays open does
                    // not keep the next from being served.
                    UniqueFd client(::accept(listener.get(), nullptr, nullptr));
                    // The loop ends when the listener is shut down or the byte limit is used up.
                    // The member needs this-> because the plain name would mean the constructor's
                    // parameter, which the lambda does not capture.
                    if (!client.valid() || sent >= this->cut)
                        return;
                    // The thread's function object owns the client descriptor, so it stays open
                    // for as long as forward uses it.
                    connections.emplace_back([this, c = std::move(client)] { forward(c.get()); });
                }
            });
    }
    // The order matters. The acceptor is joined first, since it alone adds to the list of
    // connections; then the forwarding threads are told to stop and joined. The listener is closed
    // last because those threads may still shut it down.
    ~DyingDriver()
    {
        ::shutdown(listener.get(), SHUT_RDWR);
        acceptor.join();
        stopped = true;
        for (std::thread& connection : connections)
            connection.join();
        listener.reset();
        ::unlink(path.c_str());
    }

    // What the tool has sent so far.
    size_t bytesSent() const { return sent; }

private:
    static sockaddr_un addressOf(const std::filesystem::path& socket)
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, socket.c_str(), sizeof(a.sun_path) - 1);
        return a;
    }

    // Opens one connection to the daemon for each client and copies bytes both ways until the
    // limit is reached, one side closes or the proxy is stopped. It only shuts the client down;
    // the calling thread owns and closes the descriptor.
    void forward(int client)
    {
        const UniqueFd daemon(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const sockaddr_un d = addressOf(daemonPath);
        if (::connect(daemon.get(), reinterpret_cast<const sockaddr*>(&d), sizeof(d)) != 0)
            return;
        pollfd ends[2] = {{client, POLLIN, 0}, {daemon.get(), POLLIN, 0}};
        while (!stopped && sent < cut)
        {
            // The 50 ms timeout lets an idle connection notice that the proxy was stopped or that
            // another connection has used up the limit.
            if (::poll(ends, 2, 50) <= 0)
                continue;
            char buffer[4096];
            // Any event counts, not only readable data, so a hang-up also gets to recv, which then
            // returns 0 and ends the loop.
            if (ends[0].revents != 0)
            {
                // Reads no more than the limit leaves: with a cut of 40 and 12 bytes sent, at most
                // 28. The inner min keeps the unsigned subtraction from wrapping if other
                // connections have already pushed the total past the cut.
                const size_t room = std::min(sizeof(buffer), cut - std::min<size_t>(sent, cut));
                const ssize_t n = ::recv(client, buffer, room, 0);
                if (n <= 0 || ::send(daemon.get(), buffer, size_t(n), MSG_NOSIGNAL) != n)
                    break;
                // Bytes are counted once they have been passed on in full; the daemon's replies
                // are not counted.
                sent += size_t(n);
            }
            if (ends[1].revents != 0)
            {
                const ssize_t n = ::recv(daemon.get(), buffer, sizeof(buffer), 0);
                if (n <= 0 || ::send(client, buffer, size_t(n), MSG_NOSIGNAL) != n)
                    break;
            }
        }
        // Once the limit is reached the listener goes too, so the tool cannot recover by
        // connecting again.
        if (sent >= cut)
            ::shutdown(listener.get(), SHUT_RDWR);
        ::shutdown(client, SHUT_RDWR);
    }

    std::filesystem::path path;
    std::filesystem::path daemonPath;
    size_t cut;
    UniqueFd listener;
    // Shared by the forwarding threads, which add to it, and by the acceptor and the test, which
    // read it.
    std::atomic<size_t> sent{0};
    std::atomic<bool> stopped{false};
    std::vector<std::thread> connections;
    std::thread acceptor;
};

// GoogleTest builds a new fixture for each test, so every test gets its own folder and with it its
// own device socket.
class OrvactlTest : public ::testing::Test
{
protected:
    ProgramRun orvactl(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--device-dir", dir.string()});
        return run(binDir() / "orvactl", args);
    }

    // A save by `command` (its words before the file) through a driver that dies after each of `cuts`
    // bytes (from the bytes a whole save sends) fails with `error` and leaves the old scene as it was.
    void expectSaveThroughADyingDriverKeepsTheOldScene(const char* machine,
                                                       const std::vector<std::string>& command,
                                                       const std::string& good,
                                                       const std::function<std::vector<size_t>(size_t)>& cuts,
                                                       const std::string& error)
    {
        // The daemon serves from a subfolder, which leaves the socket name in the main folder,
        // where the tool looks, free for the proxy.
        const std::filesystem::path daemonDir = dir / "daemon";
        std::filesystem::create_directory(daemonDir);
        // Only the owner gets access, whatever the umask was: the daemon does not serve a folder
        // that other users can write to.
        std::filesystem::permissions(daemonDir, std::filesystem::perms::owner_all);
        Daemon daemon(daemonDir, machine);
        ASSERT_TRUE(daemon.ready);
        const std::filesystem::path scene = dir / "scene.oms";
        std::ofstream(scene, std::ios::binary) << good;
        auto saveTo = [&](const std::filesystem::path& file)
        {
            std::vector<std::string> words = command;
            words.push_back(file.string());
            return orvactl(words);
        };

        // Bytes the tool sends for a whole save, counted through a driver that never dies.
        size_t whole = 0;
        {
            // The counting run saves to a different file, so the old scene is still untouched when
            // the cuts begin.
            DyingDriver proxy(dir / "O2Mixer0", daemonDir / "O2Mixer0", std::numeric_limits<size_t>::max());
            const ProgramRun r = saveTo(dir / "whole.oms");
            ASSERT_EQ(r.exitCode, 0) << r.err;
            whole = proxy.bytesSent();
        }
        // The next proxy binds the same name, and bind fails while a socket file is there.
        // Removing a file that is already gone is no error.
        std::filesystem::remove(dir / "O2Mixer0");
        for (const size_t cut : cuts(whole))
        {
            SCOPED_TRACE(cut);
            ProgramRun r;
            {
                // The proxy lives only in this block, so its threads have ended before the results
                // are checked; the run's result is declared outside to survive it.
                DyingDriver proxy(dir / "O2Mixer0", daemonDir / "O2Mixer0", cut);
                r = saveTo(scene);
            }
            std::filesystem::remove(dir / "O2Mixer0");
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.err.find(error), std::string::npos) << r.err;
            std::ifstream file(scene, std::ios::binary);
            // The file is compared byte for byte in binary mode, so a truncated or partly replaced
            // scene is noticed as well.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), good);
        }
    }

    // Must stay before dir: members are initialised in the order of declaration, and dir refers to
    // the path held in here.
    const orva::platform::testing::ScratchFolder scratch{"orvactl"};
    const std::filesystem::path& dir = scratch.path();
};

TEST_F(OrvactlTest, ListsTheAdaptersOfTheDefaultMachine)
{
    Daemon daemon(dir, "default.json");
    ASSERT_TRUE(daemon.ready);
    const ProgramRun r = orvactl({"adapters"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Index, device id and name are matched as one string, so the spacing of the columns is
    // checked as well.
    EXPECT_NE(r.out.find("0  0x0030  Orva Tessel-e-50"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Slot 3"), std::string::npos);
    EXPECT_NE(r.out.find("1  0x0033  Orva Sela-A"), std::string::npos);
    EXPECT_NE(r.out.find("Bus 5"), std::string::npos);
    EXPECT_NE(r.out.find("2  0x2714  Zephra 8"), std::string::npos);
    EXPECT_NE(r.out.find("3  0x6014  Zephra(n)"), std::string::npos);
    EXPECT_NE(r.out.find("4  0x0020  OrvaTWO-A"), std::string::npos);
    EXPECT_EQ(daemon.stop(), 0);
}

TEST_F(OrvactlTest, GetAndSetByNameAndNumber)
{
    Daemon daemon(dir, "default.json");
    ASSERT_TRUE(daemon.ready);
    EXPECT_EQ(
        orvactl({"set", "0", "LINE_OUT_3", "LINE_SRC_RECORD_1", "CONTROL_VOLUME", "1", "-125"}).exitCode, 0);
    // The same control as in the set above, now by number: 2 is LINE_OUT_3, 53 is
    // LINE_SRC_RECORD_1 and 6 is CONTROL_VOLUME. Reading -125 back shows that both spellings reach
    // the same value.
    ProgramRun r = orvactl({"get", "0", "2", "53", "6", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "-125\n");
    r = orvactl({"get", "0", "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_DEVICEID"});
    // Values are printed in decimal: 48 is 0x30, the device id that the adapter list shows for
    // adapter 0.
    EXPECT_EQ(r.out, "48\n");
    EXPECT_EQ(orvactl({"set", "0", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_MUTE", "0x1"}).exitCode, 0);
    EXPECT_EQ(orvactl({"get", "0", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_MUTE"}).out, "1\n");
}

TEST_F(OrvactlTest, RefusalsExitOneAndBadArgumentsExitTwo)
{
    Daemon daemon(dir, "default.json");
    ASSERT_TRUE(daemon.ready);
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
    };
    // Code 1 stands for a well-formed request that the driver turned down, and code 2 for words
    // the tool itself rejects. Adapter 6 can be written but is not in this machine, so it gives 1;
    // adapter 8 is outside the range and gives 2.
    const Case cases[] = {
        {{"get", "1", "LINE_OUT_1", "LINE_SRC_RECORD_15", "CONTROL_VOLUME"}, 1},  // no such pair on a Sela-A
        {{"set", "0", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME", "5"}, 1}, // above 0 dB
        {{"get", "6", "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_DEVICEID"}, 1},  // no adapter there
        {{"get", "8", "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_DEVICEID"}, 2},
        {{"get", "0", "LINE_NOWHERE", "LINE_NO_SOURCE", "CONTROL_DEVICEID"}, 2},
        {{"get", "0", "LINE_ADAPTER", "LINE_NO_SOURCE", "control_deviceid"}, 2},
        {{"get", "0", "LINE_ADAPTER", "LINE_NO_SOURCE", "269"}, 2},
        {{"get", "0", "LINE_ADAPTER"}, 2},
        {{"set", "0", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME", "loud"}, 2},
        {{"block", "x"}, 2},
        {{"frobnicate"}, 2},
        {{}, 2},
        {{"sim", "store-fault", "0", "sometimes"}, 2},
        {{"sim", "vanish", "0"}, 2},
        {{"sim", "dropout", "1", "record", "9"}, 1}, // the Sela-A has four pairs
    };
    for (const Case& c : cases)
    {
        const ProgramRun r = orvactl(c.args);
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_EQ(r.exitCode, c.exitCode) << joined << "\n" << r.err;
        // A failure must also say something on the error output, not only set the code.
        EXPECT_FALSE(r.err.empty()) << joined;
    }
}

TEST_F(OrvactlTest, HelpOnEveryCommand)
{
    // No daemon is started here, so help has to work without a driver and go to standard output.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"get", "--help"},
                                               {"set", "--help"},
                                               {"block", "--help"},
                                               {"adapters", "--help"},
                                               {"sim", "--help"},
                                               {"sim", "input", "--help"},
                                               {"sim", "vanish", "--help"}})
    {
        const ProgramRun r = orvactl(args);
        EXPECT_EQ(r.exitCode, 0) << args[0];
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << args[0];
    }
}

TEST_F(OrvactlTest, NoDriverIsReported)
{
    const ProgramRun r = orvactl({"adapters"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no driver"), std::string::npos);
}

TEST_F(OrvactlTest, ADriverThatRefusesOrDropsTheToolFailsEveryCommand)
{
    // One command of each kind, because each must notice the broken channel on its own path and
    // turn it into exit code 1.
    const std::vector<std::vector<std::string>> commands = {
        {"adapters"},
        {"get", "0", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME"},
        {"set", "0", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME", "-10"},
        {"block", "0"},
        {"scene", "save", (dir / "scene.oms").string()},
        {"sim", "restart"},
    };
    for (const bool refuse : {true, false})
    {
        // A new driver for each variant on the same path, which works because the previous one
        // removes its socket file when it is destroyed.
        UnwillingDriver driver(dir / "O2Mixer0", refuse);
        for (const auto& command : commands)
        {
            SCOPED_TRACE((refuse ? "refused: " : "dropped: ") + command[0]);
            const ProgramRun r = orvactl(command);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.err.find(refuse ? "too many connections" : "closed the connection"),
                      std::string::npos)
                << r.err;
        }
        // A save that failed on the channel must not leave a new file behind either.
        EXPECT_FALSE(std::filesystem::exists(dir / "scene.oms"));
    }
}

TEST_F(OrvactlTest, ASceneSaveDuringWhichTheDriverDiesLeavesTheOldSceneAndFails)
{
    // Among the adapters, early in the walk, in its middle, at its last request.
    expectSaveThroughADyingDriverKeepsTheOldScene(
        "default.json", {"scene", "save"}, "<?xml version=\"1.0\"?><OrvaMixer Version=\"good\"/>",
        [](size_t whole) {
            // For a whole save of 6400 bytes the cuts are 40, 100, 800, 3200 and 6399. The last
            // one holds back a single byte, so the final request never arrives complete.
            return std::vector<size_t>{40, whole / 64, whole / 8, whole / 2, whole - 1};
        },
        "closed the connection");
}

TEST_F(OrvactlTest, ALegacySceneSaveDuringWhichTheDriverDiesLeavesTheOldSceneAndFails)
{
    ::unsetenv("ORVA_SYSTEM_MIXER_LIBRARY");
    // The same procedure for the legacy format. Here the expected text is a general save error,
    // not the channel's own message.
    expectSaveThroughADyingDriverKeepsTheOldScene(
        "legacy.json", {"legacy-scene", "save", "2"}, "[MIX: Orva Tessel]\r\nthe good scene\r\n",
        [](size_t whole) {
            return std::vector<size_t>{whole / 4, whole / 2, whole - 1};
        },
        "Unable to Save Mixer State.");
}

TEST_F(OrvactlTest, ASceneThatIsNotWellFormedXmlIsRefusedBeforeTheDriverIsAsked)
{
    std::string deep;
    for (int i = 0; i < 30000; ++i)
        deep += "<a>";
    const std::string scenes[] = {"<a><?"
                                  "?>x",
                                  std::string("<c>&#x\0\377", 9), deep};
    for (const std::string& text : scenes)
    {
        std::ofstream(dir / "bad.oms", std::ios::binary) << text;
        // No driver is running. Exit code 2 instead of 1 shows that the file was rejected before
        // the tool tried to connect.
        const ProgramRun r = orvactl({"scene", "restore", (dir / "bad.oms").string()});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("is not a scene file"), std::string::npos) << r.err;
    }
}

TEST_F(OrvactlTest, BlockShowsEveryFieldAndSimulationMovesIt)
{
    Daemon daemon(dir, "default.json");
    ASSERT_TRUE(daemon.ready);
    // Each of these commands changes something that is read back below, most of it as a field of
    // the printed block.
    EXPECT_EQ(orvactl({"sim", "dropout", "0", "play", "1"}).exitCode, 0);
    EXPECT_EQ(orvactl({"sim", "digital-input", "0", "4", "--rate", "96000"}).exitCode, 0);
    EXPECT_EQ(orvactl({"sim", "input", "0", "0", "silence"}).exitCode, 0);
    EXPECT_EQ(orvactl({"sim", "stream", "0", "record", "3", "0x80218"}).exitCode, 0);
    // 0x80218 is 524824 in decimal, so the format word given to the stream comes back unchanged.
    EXPECT_EQ(orvactl({"get", "0", "LINE_RECORD_3", "LINE_NO_SOURCE", "CONTROL_SAMPLE_FORMAT"}).out,
              "524824\n");
    const ProgramRun slow = orvactl({"block", "0", "--slow"});
    EXPECT_EQ(slow.exitCode, 0) << slow.err;
    // The slow block reports 1 here and the plain block at the end reports 0, which shows that the
    // option reaches the driver.
    EXPECT_NE(slow.out.find("statusFields               1\n"), std::string::npos);
    EXPECT_NE(slow.out.find("playDropouts[1]            1\n"), std::string::npos);
    EXPECT_NE(slow.out.find("digitalInFrequency[4]      96000\n"), std::string::npos);
    EXPECT_NE(slow.out.find("recordMeter[0]             0\n"), std::string::npos);
    EXPECT_NE(slow.out.find("zephraDeviceId             38\n"), std::string::npos);
    // Every named field is printed: as many lines as the decoder of an empty block gives.
    const std::string empty = orvactl::describeBlock(orva::card::SharedControlsBlock{});
    // Counting lines against a decoded empty block avoids a fixed number that would have to change
    // with every new field.
    EXPECT_EQ(std::count(slow.out.begin(), slow.out.end(), '\n'),
              std::count(empty.begin(), empty.end(), '\n'));
    const ProgramRun fast = orvactl({"block", "0"});
    EXPECT_NE(fast.out.find("statusFields               0\n"), std::string::npos);
}

TEST_F(OrvactlTest, InjectedFaultsReachTheTool)
{
    Daemon daemon(dir, "default.json");
    ASSERT_TRUE(daemon.ready);
    // The fault is limited to adapter 0; the read on adapter 1 shows that it does not spread.
    EXPECT_EQ(orvactl({"sim", "fail-control", "CONTROL_VOLUME", "--adapter", "0"}).exitCode, 0);
    EXPECT_EQ(orvactl({"get", "0", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME"}).exitCode, 1);
    EXPECT_EQ(orvactl({"get", "1", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME"}).exitCode, 0);
    EXPECT_EQ(orvactl({"sim", "clear-faults"}).exitCode, 0);
    EXPECT_EQ(orvactl({"get", "0", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME"}).exitCode, 0);
    EXPECT_EQ(orvactl({"sim", "vanish", "400"}).exitCode, 0);
    // Has to run within the 400 ms for which the device is away.
    EXPECT_EQ(orvactl({"adapters"}).exitCode, 1);
    // Sleeps longer than the whole absence, so the device has time to return before the last call.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(orvactl({"adapters"}).exitCode, 0);
}

TEST_F(OrvactlTest, StateIsSavedOnTerminationAndAppliedAtTheNextStart)
{
    const auto state = dir / "machine-state.json";
    {
        Daemon daemon(dir, "default.json", state);
        ASSERT_TRUE(daemon.ready);
        EXPECT_EQ(orvactl({"set", "1", "LINE_OUT_2", "LINE_NO_SOURCE", "CONTROL_VOLUME", "-333"}).exitCode,
                  0);
        // stop waits for the process to end, so the state file and the removed socket can be
        // checked without a race.
        EXPECT_EQ(daemon.stop(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(state));
    EXPECT_FALSE(std::filesystem::exists(dir / "O2Mixer0"));
    // The first daemon must be gone by now, since a second one on the same folder is refused. The
    // value read below can then come only from the state file.
    Daemon again(dir, "default.json", state);
    ASSERT_TRUE(again.ready);
    EXPECT_EQ(orvactl({"get", "1", "LINE_OUT_2", "LINE_NO_SOURCE", "CONTROL_VOLUME"}).out, "-333\n");
}

TEST_F(OrvactlTest, TheEnvironmentVariableFindsTheDevice)
{
    Daemon daemon(dir, "vanta.json");
    ASSERT_TRUE(daemon.ready);
    ::setenv("ORVA_DEVICE_DIR", dir.c_str(), 1);
    // Calls run directly, because the fixture's helper would add --device-dir and hide whether the
    // variable works.
    const ProgramRun r = run(binDir() / "orvactl", {"adapters"});
    ::unsetenv("ORVA_DEVICE_DIR");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("0x3114"), std::string::npos);
}

TEST_F(OrvactlTest, DaemonRefusesBadFilesAndASecondInstance)
{
    const auto bad = dir / "bad.json";
    // The unknown key is reported with its full path, which tells the reader which adapter entry
    // holds it.
    std::ofstream(bad) << R"({"adapters":[{"index":0,"deviceId":40,"speed":3}]})";
    ProgramRun r =
        run(binDir() / "orva-simdriver", {"--machine", bad.string(), "--device-dir", dir.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("adapters[0].speed"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "O2Mixer0"));

    // Numbers that do not fit their field are refused by name, never converted.
    const std::pair<const char*, const char*> damagedStates[] = {
        {"{ not json", "not a state file"},
        {R"({"cards":[{"index":0,"deviceId":48,"storedWord":1e30,"values":[]}]})", "\"storedWord\""},
        {R"({"cards":[{"index":0,"deviceId":48,"storedWord":-1,"values":[]}]})", "\"storedWord\""},
        {R"({"cards":[{"index":0,"deviceId":48,"storedWord":4294967296,"values":[]}]})", "\"storedWord\""},
        {R"({"cards":[{"index":0,"deviceId":70000,"storedWord":0,"values":[]}]})", "\"deviceId\""},
        {R"({"cards":[{"index":0.5,"deviceId":48,"storedWord":0,"values":[]}]})", "\"index\""},
        {R"({"cards":[{"index":0,"deviceId":48,"storedWord":0,"values":[[1,2,3,4,3000000000]]}]})",
         "\"values\""},
        {R"({"cards":[{"index":0,"deviceId":48,"storedWord":0,"values":[[1,2,65536,4,0]]}]})", "\"values\""},
        {R"({"cards":[{"index":0,"deviceId":48,"values":[]}]})", "\"storedWord\""},
    };
    const auto damaged = dir / "state.json";
    // Some values lie just past a limit: 4294967296 is one more than 32 bits can hold and 65536
    // one more than 16 bits. 3000000000 does not fit a signed 32-bit number, 0.5 is no whole
    // index, and the last text leaves a key out.
    for (const auto& [text, key] : damagedStates)
    {
        SCOPED_TRACE(text);
        // The temporary stream replaces the previous text and closes at the end of the statement,
        // so the file is complete before the daemon reads it.
        std::ofstream(damaged) << text;
        r = run(binDir() / "orva-simdriver", {"--machine", machineFile("empty.json").string(), "--device-dir",
                                              dir.string(), "--state", damaged.string()});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(key), std::string::npos) << r.err;
    }

    // A device folder someone else could put a socket into is not served.
    const auto open = dir / "open";
    // The mode is set by a separate chmod, because the umask would take write permission away from
    // a mode given at creation.
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0777);
    r = run(binDir() / "orva-simdriver",
            {"--machine", machineFile("empty.json").string(), "--device-dir", open.string()});
    // The folder is refused with code 1, whereas an unreadable machine or state file gives 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("writable by other users"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(open / "O2Mixer0"));

    // This daemon keeps running while the second one starts in the same folder, which is the case
    // being tested.
    Daemon first(dir, "empty.json");
    ASSERT_TRUE(first.ready);
    r = run(binDir() / "orva-simdriver",
            {"--machine", machineFile("empty.json").string(), "--device-dir", dir.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("already serves"), std::string::npos);
}

// The first number of the line that holds `needle`.
std::string firstNumberOfLineWith(const std::string& text, const std::string& needle)
{
    // Only the first occurrence counts. A missing needle gives an empty string, which the caller
    // has to check before using it as an argument.
    const size_t at = text.find(needle);
    if (at == std::string::npos)
        return {};
    // On the first line there is no newline before the match, so the line starts at 0.
    const size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
    const size_t digits = text.find_first_not_of(' ', start);
    // Takes the text up to the next space: a line that starts with two spaces and "12 " gives
    // "12". It stays text because it goes straight back to the tool as an argument.
    return text.substr(digits, text.find(' ', digits) - digits);
}

TEST_F(OrvactlTest, TheMixerViewThroughTheDriversLibrary)
{
    ::unsetenv("ORVA_SYSTEM_MIXER_LIBRARY");
    ::setenv("ORVA_MACHINE_DIR", (dir / "machine").c_str(), 1);
    // Runs before the daemon is started, so the order of this test matters. The whole error text
    // is compared, which also rules out further messages.
    ProgramRun r = orvactl({"mm", "devices"});
    EXPECT_EQ(r.exitCode, 1) << "without a driver the library reports no devices and nothing else binds";
    EXPECT_EQ(r.err, "orvactl: Unable to locate mixer device driver.\n");

    Daemon daemon(dir, "legacy.json");
    ASSERT_TRUE(daemon.ready);
    r = orvactl({"mm", "devices"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("2  mid 163  pid 0x0006  27 destinations  Orva Tessel\n"), std::string::npos)
        << r.out;

    r = orvactl({"mm", "lines", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("DST_SPEAKERS    1ch   6 controls  active    \"Out 1\"  Output 1\n"),
              std::string::npos)
        << r.out;

    r = orvactl({"mm", "controls", "2", "Out"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The id of the mute control is taken from the listing, not fixed in the test, so a different
    // numbering does not break it.
    const std::string mute = firstNumberOfLineWith(r.out, "\"Mute\"");
    ASSERT_FALSE(mute.empty()) << r.out;

    // Written through the mixer view, read through the device channel, and back.
    EXPECT_EQ(orvactl({"mm", "set", "2", mute, "1"}).exitCode, 0);
    // Reading the value through the other path shows that the mixer view changed the driver itself
    // and not a copy of its own.
    r = orvactl({"get", "2", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_MUTE"});
    EXPECT_EQ(r.out, "1\n") << r.err;
    EXPECT_EQ(orvactl({"set", "2", "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_MUTE", "0"}).exitCode, 0);
    // The opposite direction: a change made through the device channel must show in the mixer
    // view, so that view may not answer with the 1 it wrote before.
    r = orvactl({"mm", "get", "2", mute});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0\n");
    EXPECT_EQ(daemon.stop(), 0);
}

} // namespace
