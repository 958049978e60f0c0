// The Win32 device file against orva-simdriver.exe serving its named pipe, as OrvaMixer.exe meets
// it under Wine: each test runs its own daemon on a pipe name of its own.

#include "orva/card/DriverRecords.h"
#include "orva/card/SimulationRequests.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/platform/DeviceFile.h"
#include "orva/platform/DeviceWire.h"
#include "orva/sim/PipeServer.h"

#include <windows.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <thread>
#include <vector>

namespace orva::sim
{
namespace
{

namespace fs = std::filesystem;
namespace wire = platform::wire;

// A null module handle stands for the running program, so the daemon is found relative to the test
// executable whatever the current directory is.
fs::path programFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(std::wstring(path, length)).parent_path();
}

// orva-simdriver.exe on the default machine, its pipe under a prefix of the test's own, which the
// test's device files take from the environment as the programs do.
class Daemon
{
public:
    Daemon()
    {
        static std::atomic<int> made{0};
        // The process id separates test programs running side by side, and the counter separates
        // daemons within one: in process 1234 the second daemon gets the tag 1234-1.
        const std::wstring tag = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(made++);
        prefix = L"\\\\.\\pipe\\orva-test-" + tag + L"\\";
        // The environment belongs to the whole process, so the daemon constructed last decides
        // where device files are opened from now on. A daemon started later inherits the value
        // too.
        _wputenv_s(L"ORVA_DEVICE_PIPE_PREFIX", prefix.c_str());
        folder = fs::temp_directory_path() / (L"orva-pipe-" + tag);
        fs::create_directories(folder);
        // The cards are recorded in a hive of the test's own, not in the shared prefix's registry.
        _wputenv_s(L"ORVA_MACHINE_DIR", (folder / "machine").c_str());
    }

    ~Daemon()
    {
        // The process has to be gone before the folder is removed, because Windows does not delete
        // files that are held open without delete sharing.
        stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Starts the daemon and waits for its "ready"; false when it ends first. `exitCode` holds how
    // a daemon that ended did.
    bool start()
    {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
            return false;
        // Both ends were created inheritable; only the write end is meant to reach the daemon.
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        const fs::path program = programFolder().parent_path() / "bin" / "orva-simdriver.exe";
        std::wstring command = L"\"" + program.wstring() + L"\" --machine \"" +
                               (fs::path(ORVA_MACHINES_DIR) / "default.json").wstring() +
                               L"\" --device-dir \"" + folder.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION started{};
        // Handles are inherited so that the daemon gets the write end as its standard output. The
        // null environment passes on this process's own, with the pipe prefix in it.
        // CreateProcessW may write to the command line, which is why it is a mutable string.
        const BOOL ok = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                       &startup, &started);
        // This process must give up its own copy of the write end. While it stayed open, the read
        // below would not see the end of the output and would hang if the daemon died early.
        CloseHandle(writeEnd);
        if (!ok)
        {
            CloseHandle(readEnd);
            return false;
        }
        CloseHandle(started.hThread);
        process = started.hProcess;
        // Its output ends with the process, so the read never waits for a daemon that is gone.
        std::string said;
        char c = 0;
        DWORD n = 0;
        // Reads one byte at a time and stops at the last letter of the word, so it does not block
        // waiting for output that may not come.
        while (said.find("ready") == std::string::npos && ReadFile(readEnd, &c, 1, &n, nullptr) && n == 1)
            said += c;
        CloseHandle(readEnd);
        // On false the process handle is kept, so waitForExit can still fetch the exit code.
        return said.find("ready") != std::string::npos;
    }

    // Waits up to 30 seconds. STILL_ACTIVE comes back when nothing was started or the daemon has
    // not ended in time, so it must not be taken for an exit code. The handle stays open for
    // stop().
    DWORD waitForExit()
    {
        DWORD code = STILL_ACTIVE;
        if (process != nullptr && WaitForSingleObject(process, 30000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process, &code);
        return code;
    }

    // The driver goes away at once, as a crashed one would.
    void stop()
    {
        // Makes a second call harmless: the destructor calls stop() again after a test that has
        // already done so.
        if (process == nullptr)
            return;
        TerminateProcess(process, 9);
        // TerminateProcess only requests the end, so the wait is what ensures that the daemon is
        // gone when stop() returns, provided it ends within the 30 seconds.
        WaitForSingleObject(process, 30000);
        CloseHandle(process);
        process = nullptr;
    }

    std::wstring prefix;
    fs::path folder;
    HANDLE process = nullptr;
};

// Sends the words as one request, four bytes each and in order, with no room for an answer; only
// success or failure comes back.
bool simulation(platform::DeviceFile& device, uint32_t code, std::vector<uint32_t> words)
{
    std::vector<uint8_t> in(4 * words.size());
    for (size_t i = 0; i < words.size(); ++i)
        wire::putU32(in.data() + 4 * i, words[i]);
    return device.control(code, in, {}).ok;
}

class PipeDeviceFileTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test meets a daemon that did
    // not start.
    void SetUp() override { ASSERT_TRUE(daemon.start()); }

    // Device files local to a test body are closed before this member is destroyed, so the daemon
    // outlives them unless a test stops it.
    Daemon daemon;
};

TEST_F(PipeDeviceFileTest, TheMixerChannelReachesTheDefaultMachine)
{
    CMixerAPI api;
    ASSERT_EQ(api.Open(), 0);
    EXPECT_EQ(api.GetDeviceID(0), 0x30); // Tessel-e-50
    EXPECT_EQ(api.GetDeviceID(3), 0x6014);
    // An adapter position without a card reads as device 0.
    EXPECT_EQ(api.GetDeviceID(7), 0);
    char name[64] = {};
    ASSERT_EQ(api.GetAdapterName(0, name, sizeof(name)), 0);
    // rfind with position 0 is a prefix test. The name counts adapters from 1, so adapter 0 begins
    // with "1: ".
    EXPECT_EQ(std::string(name).rfind("1: ", 0), 0u) << name;

    const card::ControlAddress volume = card::lineControl(card::lineOut(2), card::CONTROL_VOLUME);
    ASSERT_EQ(api.SetControl(0, volume, uint32_t(-123)), 0);
    EXPECT_EQ(int32_t(api.GetValue(0, volume)), -123);
    EXPECT_NE(api.SetControl(0, volume, uint32_t(-2000)), 0); // out of bounds: refused, kept
    EXPECT_EQ(int32_t(api.GetValue(0, volume)), -123);
    card::SharedControlsBlock block;
    ASSERT_EQ(api.GetSharedControls(0, true, block), 0);
    EXPECT_TRUE(block.hasStatusFields());

    // A long pipelined walk answers in order, the lines that do not exist failing alone.
    std::vector<card::ControlAddress> reads;
    for (int i = 0; i < 2000; ++i)
        reads.push_back(card::lineControl(card::lineOut(i % 40), card::CONTROL_VOLUME));
    std::vector<uint32_t> values(reads.size());
    const std::vector<int> results = api.GetControls(0, reads, values);
    // Of every 40 lines asked for, 32 exist and 8 fail, which makes 1600 good answers and 400
    // failures in the batch. A failure must not shift the answers after it.
    for (size_t i = 0; i < reads.size(); ++i)
        ASSERT_EQ(results[i], i % 40 < 32 ? 0 : 1) << i;
    // Entry 2 belongs to the line set to -123 above, so it also shows that values land at the
    // index of their request.
    EXPECT_EQ(int32_t(values[2]), -123);
}

TEST_F(PipeDeviceFileTest, OnlyTheFirstDeviceNameIsServed)
{
    EXPECT_NE(platform::systemDeviceOpener().open(L"\\\\.\\O2Mixer0"), nullptr);
    // The name has to match in full: a missing digit, another digit and a trailing letter are each
    // turned away.
    for (const wchar_t* name :
         {L"\\\\.\\O2Mixer1", L"\\\\.\\O2Mixer7", L"\\\\.\\O2Mixer", L"\\\\.\\O2Mixer0x"})
        EXPECT_EQ(platform::systemDeviceOpener().open(name), nullptr)
            << std::string(name, name + wcslen(name));
}

TEST_F(PipeDeviceFileTest, TheRegisterWindowIsSharedWithTheDriver)
{
    const auto device = platform::systemDeviceOpener().open(L"\\\\.\\O2Mixer0");
    ASSERT_NE(device, nullptr);
    // Volatile, because another process changes this memory and the polls below must read it
    // afresh each time.
    auto* window = static_cast<volatile uint8_t*>(device->mapAdapterMemory(0));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window[card::registers::deviceId], 0x30);
    // A store the card takes: the configuration word comes back through the driver's own requests.
    const uint32_t status = *reinterpret_cast<volatile uint32_t*>(window + card::registers::storeStatus);
    *reinterpret_cast<volatile uint32_t*>(window + card::registers::storePrepare) =
        card::registers::storePrepareValue;
    *reinterpret_cast<volatile uint32_t*>(window + card::registers::configurationWord) = 0x1000;
    *reinterpret_cast<volatile uint32_t*>(window + card::registers::storeCommand) =
        (status & card::registers::statusStartSelect) ? card::registers::storeStartWithBit14
                                                      : card::registers::storeStartWithoutBit14;
    // One deadline of ten seconds covers both loops.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // First waits for the busy bits to appear. Going straight to the second loop could end at
    // once, before the card has taken up the command.
    while ((*reinterpret_cast<volatile uint32_t*>(window + card::registers::storeStatus) &
            card::registers::statusBusyMask) == 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    while ((*reinterpret_cast<volatile uint32_t*>(window + card::registers::storeStatus) &
            card::registers::statusBusyMask) != 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    EXPECT_EQ(*reinterpret_cast<volatile uint32_t*>(window + card::registers::storeStatus) &
                  card::registers::statusError,
              0u);
    EXPECT_TRUE(device->unmapAdapterMemory(0));
    EXPECT_FALSE(device->unmapAdapterMemory(0)); // nothing mapped any more
    // Position 7 is in range but holds no card; 8 lies beyond the last position.
    EXPECT_EQ(device->mapAdapterMemory(7), nullptr);
    EXPECT_EQ(device->mapAdapterMemory(8), nullptr);
}

TEST_F(PipeDeviceFileTest, ClientsOnThreadsSeeEachOthersWrites)
{
    constexpr int clients = 6;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int c = 0; c < clients; ++c)
        threads.emplace_back(
            [c, &failures]
            {
                // Made inside the thread, so each client has a channel of its own to the driver.
                CMixerAPI api;
                if (api.Open() != 0)
                {
                    ++failures;
                    return;
                }
                for (int round = 0; round < 50; ++round)
                {
                    // Each client keeps to its own output, so its read must return exactly what it
                    // wrote however the threads interleave.
                    const card::ControlAddress mine =
                        card::lineControl(card::lineOut(c), card::CONTROL_VOLUME);
                    card::SharedControlsBlock block;
                    // The chain stops at the first failure, so a round adds at most one to the
                    // count. The value differs in each round, which exposes an answer left over
                    // from the one before.
                    if (api.SetControl(0, mine, uint32_t(-round - c)) != 0 ||
                        int32_t(api.GetValue(0, mine)) != -round - c ||
                        api.GetSharedControls(0, false, block) != 0)
                        ++failures;
                }
            });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    CMixerAPI reader;
    ASSERT_EQ(reader.Open(), 0);
    // A new client reads what the threads left behind, so the values must be held by the driver.
    // The last round is 49, which gives -49 for client 0 and -54 for client 5.
    for (int c = 0; c < clients; ++c)
        EXPECT_EQ(int32_t(reader.GetValue(0, card::lineControl(card::lineOut(c), card::CONTROL_VOLUME))),
                  -49 - c);
}

TEST_F(PipeDeviceFileTest, OneClientTooManyIsToldSoAndTheOthersKeepTheirs)
{
    const auto answers = [](platform::DeviceFile& device)
    {
        uint8_t record[16] = {};
        return device.control(card::IOCTL_ADAPTER_INFO, record, record).ok;
    };
    // Keeps every connection open, so the places stay taken until one is given up below.
    std::vector<std::unique_ptr<platform::DeviceFile>> held;
    for (size_t i = 0; i < PipeServer::maxConnections; ++i)
    {
        held.push_back(platform::systemDeviceOpener().open(L"\\\\.\\O2Mixer0"));
        ASSERT_NE(held.back(), nullptr) << i;
        // Opening alone does not show that a client is served, as the refused one further down
        // opens too. A request has to be answered as well.
        ASSERT_TRUE(answers(*held.back())) << i;
    }
    CMixerAPI refused;
    ASSERT_EQ(refused.Open(), 0); // the pipe opens; the driver's first words are its refusal
    // The refusal surfaces with the first request: the device id falls back to 0, and the channel
    // fault tells this apart from an empty position.
    EXPECT_EQ(refused.GetDeviceID(0), 0);
    EXPECT_EQ(refused.GetChannelFault(), platform::ChannelFault::Refused);
    EXPECT_TRUE(answers(*held.front()));
    EXPECT_TRUE(answers(*held.back()));

    // Once a client has left, the next one is served.
    held.pop_back();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool served = false;
    // Retries because the driver may take a moment to notice that a client has left. Each attempt
    // that fails is closed at the end of its turn and so gives up its own connection.
    while (!served && std::chrono::steady_clock::now() < until)
    {
        const auto next = platform::systemDeviceOpener().open(L"\\\\.\\O2Mixer0");
        served = next != nullptr && answers(*next);
    }
    EXPECT_TRUE(served);
}

TEST_F(PipeDeviceFileTest, ADriverThatVanishesIsBackForNewClients)
{
    CMixerAPI api;
    ASSERT_EQ(api.Open(), 0);
    const auto steering = platform::systemDeviceOpener().open(L"\\\\.\\O2Mixer0");
    ASSERT_NE(steering, nullptr);
    // Sent over a second channel, so the API opened earlier is a bystander that finds its
    // connection broken.
    ASSERT_TRUE(simulation(*steering, card::simulation::vanish, {300}));
    // Zero is also a valid volume, so the value alone does not prove a failure; the fault on the
    // next line does.
    EXPECT_EQ(api.GetValue(0, card::lineControl(card::lineOut(0), card::CONTROL_VOLUME)), 0u);
    EXPECT_EQ(api.GetChannelFault(), platform::ChannelFault::Broken);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::unique_ptr<platform::DeviceFile> again;
    // Opening returns null while the pipe is away, so this polls until the driver is back or 20
    // seconds have passed.
    while (again == nullptr && std::chrono::steady_clock::now() < until)
        again = platform::systemDeviceOpener().open(L"\\\\.\\O2Mixer0");
    ASSERT_NE(again, nullptr);
    // A new client is used because the check is about new connections; the old one has already
    // reported its channel as broken.
    CMixerAPI after;
    ASSERT_EQ(after.Open(), 0);
    EXPECT_EQ(after.GetDeviceID(0), 0x30);
}

TEST_F(PipeDeviceFileTest, ADriverThatEndsFailsEveryRequestOfItsClients)
{
    CMixerAPI api;
    ASSERT_EQ(api.Open(), 0);
    // Shows that the channel worked before the stop, so the failure below is due to the driver
    // ending.
    ASSERT_EQ(api.GetDeviceID(0), 0x30);
    daemon.stop();
    // Starts from a value other than zero, so the check below proves that a failed read overwrites
    // it with 0.
    uint32_t value = 7;
    EXPECT_NE(api.GetControl(0, card::lineControl(card::lineOut(0), card::CONTROL_VOLUME), value), 0);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(api.GetChannelFault(), platform::ChannelFault::Broken);
    CMixerAPI later;
    // With the driver gone there is no pipe to open, so a new client fails at Open and not at its
    // first request.
    EXPECT_NE(later.Open(), 0);
}

TEST_F(PipeDeviceFileTest, ASecondDriverOnTheSamePipeEndsWithOne)
{
    Daemon second;
    // Constructing the second daemon moved the prefix to a name of its own. It must be set back to
    // the first one's before start(), or the two would not meet on the same pipe.
    _wputenv_s(L"ORVA_DEVICE_PIPE_PREFIX", daemon.prefix.c_str());
    // The second daemon ends without saying "ready", so start() sees its output close and returns
    // false; its exit code is then read from the handle that was kept.
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.waitForExit(), 1u);
}

TEST(DevicePipePrefixTest, APrefixOutsideThePipeNamespaceOpensNoPipe)
{
    // No daemon is needed, because the prefix names an ordinary folder and the open has to fail on
    // that alone.
    _wputenv_s(L"ORVA_DEVICE_PIPE_PREFIX", L"C:\\somewhere\\");
    EXPECT_EQ(platform::systemDeviceOpener().open(L"\\\\.\\O2Mixer0"), nullptr);
    // The variable outlives this test, so it is not left pointing at the folder.
    _wputenv_s(L"ORVA_DEVICE_PIPE_PREFIX", L"");
}

} // namespace
} // namespace orva::sim
