// The simulated driver against its floor. Both serve the device socket as processes of their own:
// orva-simdriver with the default machine, and orva-bench-echo, which answers every frame with its
// own bytes using the driver's system calls (poll, recv, send). The same clients (the mixer's
// device channel) time a 4-byte get, a block get, block gets from 5 and 20 clients at once, and a
// scene restore's pipelined writes beside a save's pipelined reads; building one block is timed
// in-process. Cases run in shuffled rounds; the ratios to the echo come last.

#include "ServedMachine.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/platform/SocketDeviceFile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Handed to posix_spawn so that the servers inherit this program's environment.
extern char** environ;

namespace
{

using namespace orva;
namespace fs = std::filesystem;

// A server process on a socket in its own folder, stopped by its process id.
class ServerProcess
{
public:
    // Starts the program and returns once its socket accepts a connection, so that no case
    // measures the start-up. The arguments are taken by value because posix_spawn wants writable
    // char pointers, which point into these strings.
    ServerProcess(const std::string& name, std::vector<std::string> args, fs::path socketPath)
        : socket(std::move(socketPath)), opener(socket)
    {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The first argument is also the path of the program: posix_spawn does not search PATH.
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start " + name);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Each attempt opens a connection and drops it at once; a failed one is repeated after 10
        // ms, for up to 20 seconds.
        while (!platform::SocketDeviceFile::connect(socket))
        {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(name + " does not serve " + socket.string());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The wait after the signal reaps the child and makes sure it has ended before its folder is
    // removed.
    ~ServerProcess()
    {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    platform::DeviceOpener& deviceOpener() { return opener; }

private:
    pid_t pid = -1;
    // Declared before opener, which is built from it.
    fs::path socket;
    bench::DirOpener opener;
};

// Both servers with their sockets in one temporary folder, the driver's in a subfolder of its own.
struct Servers
{
    Servers()
    {
        // mkdtemp replaces the X's in place, so the string holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "orva-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        dir = pattern;
        fs::create_directory(dir / "driver");
        const std::string bin = ORVA_BENCH_BIN_DIR;
        // ORVA_BENCH_DRIVER measures another build of the driver (an older one, for a before/after).
        const char* other = std::getenv("ORVA_BENCH_DRIVER");
        driver = std::make_unique<ServerProcess>(
            "orva-simdriver",
            std::vector<std::string>{other != nullptr ? other : bin + "/orva-simdriver", "--machine",
                                     std::string(ORVA_MACHINES_DIR) + "/default.json", "--device-dir",
                                     (dir / "driver").string()},
            dir / "driver" / "O2Mixer0");
        echo = std::make_unique<ServerProcess>(
            "orva-bench-echo", std::vector<std::string>{bin + "/orva-bench-echo", (dir / "echo").string()},
            dir / "echo");
    }
    ~Servers()
    {
        // Both processes are stopped before the folder that holds their sockets goes.
        driver.reset();
        echo.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<ServerProcess> driver;
    std::unique_ptr<ServerProcess> echo;
};

// Started by the first case that needs a server and stopped at program exit. Initialization of a
// local static is thread-safe, so the cases with several clients may arrive here together.
Servers& servers()
{
    static Servers s;
    return s;
}

enum Target
{
    Driver,
    Echo
};

platform::DeviceOpener& openerFor(Target t)
{
    return t == Driver ? servers().driver->deviceOpener() : servers().echo->deviceOpener();
}

// Times a single 4-byte request and its reply. The first get, outside the loop, shows that the
// target answers; results inside the loop are not checked, to keep the timed part to the exchange.
void getWord(benchmark::State& state, Target target)
{
    CMixerAPI api(openerFor(target));
    uint32_t value = 0;
    if (api.Open() != 0 ||
        api.GetControl(0, orva::card::lineControl(orva::card::LINE_OUT_1, orva::card::CONTROL_VOLUME),
                       value) != 0)
    {
        state.SkipWithError("no answer");
        return;
    }
    for (auto _ : state)
    {
        api.GetControl(0, orva::card::lineControl(orva::card::LINE_OUT_1, orva::card::CONTROL_VOLUME), value);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}

// Run alone and with 5 or 20 threads. The channel, block and slow flag are local, so each thread
// is a client of its own. Fast and slow blocks alternate, and the reported time is the mean of
// both.
void getBlock(benchmark::State& state, Target target)
{
    CMixerAPI api(openerFor(target));
    orva::card::SharedControlsBlock block;
    if (api.Open() != 0 || api.GetSharedControls(0, true, block) != 0)
    {
        state.SkipWithError("no answer");
        return;
    }
    bool slow = false;
    for (auto _ : state)
    {
        api.GetSharedControls(0, slow, block);
        slow = !slow;
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// Every send of output 1 of the 32-channel card, as a scene walk addresses them.
std::vector<orva::card::ControlAddress> sendAddresses()
{
    // 16 pairs of sources, 2 channels each, from both record and play: 16 * 2 * 2 = 64 addresses.
    std::vector<orva::card::ControlAddress> addresses;
    for (int p = 0; p < 16; ++p)
        for (uint16_t c = 0; c < 2; ++c)
        {
            addresses.push_back(orva::card::pathControl(orva::card::LINE_OUT_1, orva::card::lineSrcRecord(p),
                                                        orva::card::CONTROL_VOLUME, c));
            addresses.push_back(orva::card::pathControl(orva::card::LINE_OUT_1, orva::card::lineSrcPlay(p),
                                                        orva::card::CONTROL_VOLUME, c));
        }
    return addresses;
}

// Times one batch that writes all 64 sends. An item is one write, which makes the rate comparable
// with that of saveReads.
void restoreWrites(benchmark::State& state)
{
    CMixerAPI api(openerFor(Driver));
    if (api.Open() != 0)
    {
        state.SkipWithError("no driver");
        return;
    }
    const std::vector<orva::card::ControlAddress> addresses = sendAddresses();
    std::vector<CMixerAPI::ControlWrite> writes;
    for (const orva::card::ControlAddress& a : addresses)
        writes.push_back({a, uint32_t(-960)});
    int32_t value = -960;
    for (auto _ : state)
    {
        // Flips between two levels, starting with -300, so every batch changes every send. The
        // cast keeps the two's complement bits: -960 travels as 4294966336.
        value = value == -960 ? -300 : -960;
        for (auto& w : writes)
            w.value = uint32_t(value);
        benchmark::DoNotOptimize(api.SetControls(0, writes));
    }
    // Back to the factory mix.
    api.SetControl(
        0, orva::card::lineControl(orva::card::LINE_ADAPTER, orva::card::CONTROL_MIXER_RESTORE_SCENE), 0);
    state.SetItemsProcessed(state.iterations() * int64_t(writes.size()));
}

// The counterpart of restoreWrites: the same 64 addresses read in one batch, again counted per
// address.
void saveReads(benchmark::State& state)
{
    CMixerAPI api(openerFor(Driver));
    if (api.Open() != 0)
    {
        state.SkipWithError("no driver");
        return;
    }
    const std::vector<orva::card::ControlAddress> addresses = sendAddresses();
    std::vector<uint32_t> values(addresses.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(api.GetControls(0, addresses, values));
    state.SetItemsProcessed(state.iterations() * int64_t(addresses.size()));
}

// Calls the adapter directly, with no socket or server process, which leaves only the cost of
// filling the block.
void buildBlock(benchmark::State& state)
{
    const sim::MachineLoadResult loaded = sim::loadMachine(fs::path(ORVA_MACHINES_DIR) / "default.json");
    sim::SimulatedMachine machine(*loaded.machine);
    sim::SimulatedAdapter* adapter = machine.adapter(0); // the 32-channel Tessel-e-50
    orva::card::SharedControlsBlock block;
    uint64_t now = 0;
    bool slow = false;
    for (auto _ : state)
    {
        now += 16'000'000; // one mixer tick later, so the signals advance every time
        adapter->sharedControls(slow, now, block);
        slow = !slow;
        benchmark::DoNotOptimize(block.data());
    }
}

// Keeps each case's median beside what the console shows.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // The zeros stand for a case that did not run; printRatios relies on them to leave its line
    // out.
    struct Median
    {
        double realNs = 0;
        double itemsPerSecond = 0;
    };
    std::map<std::string, Median> medians;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the library adds an aggregate named median and that is taken. A single
        // repetition has no aggregates, so its one run serves as the median.
        for (const Run& run : runs)
            if (run.aggregate_name == "median" || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
            {
                // The function name leaves out suffixes such as the thread count and real_time, so
                // the key is exactly the name given in registerCases.
                Median& m = medians[run.run_name.function_name];
                // In nanoseconds, the library's default unit, as no case sets another.
                m.realNs = run.GetAdjustedRealTime();
                const auto items = run.counters.find("items_per_second");
                m.itemsPerSecond = items != run.counters.end() ? double(items->second) : 0;
            }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        const auto at = [this](const std::string& name)
        {
            const auto it = medians.find(name);
            return it != medians.end() ? it->second : Median{};
        };
        // Prints only a finite, positive ratio. A missing echo case divides by zero and gives
        // infinity, both missing give NaN, and a missing driver case gives 0, so a filtered run
        // shows just the ratios it can support.
        const auto line = [](const char* what, double value, const char* goal)
        {
            if (std::isfinite(value) && value > 0)
                std::printf("  %-44s %6.2f   %s\n", what, value, goal);
        };
        std::printf("\nRatios of medians (goal beside each):\n");
        line("4-byte get, driver / echo (time)", at("get word/driver").realNs / at("get word/echo").realNs,
             "");
        line("block get, driver / echo (time)", at("get block/driver").realNs / at("get block/echo").realNs,
             "<= 1.3");
        for (const char* clients : {"5", "20"})
        {
            const std::string d = std::string("block gets, ") + clients + " clients/driver";
            const std::string e = std::string("block gets, ") + clients + " clients/echo";
            const std::string what = std::string("block gets/s, ") + clients + " clients, driver / echo";
            // A ratio of rates, so higher is better here, unlike the time ratios above.
            line(what.c_str(), at(d).itemsPerSecond / at(e).itemsPerSecond, ">= 0.9");
        }
        // Time per request is the inverse of the rate, so the rates are divided the other way
        // round: 200000 reads/s against 100000 writes/s prints 2.00, a write taking twice as long
        // as a read.
        line("restore write / save read (time per request)",
             at("restore writes").itemsPerSecond > 0
                 ? at("save reads").itemsPerSecond / at("restore writes").itemsPerSecond
                 : 0,
             "<= 2");
        // Nanoseconds to microseconds: a median of 2500 prints as 2.50.
        std::printf("  %-44s %6.2f   %s\n", "building one block, us", at("build block").realNs / 1000.0,
                    "< 3");
    }
};

// The names are the keys that printRatios looks up, so a change here must be made there too, or
// the ratio silently disappears.
void registerCases()
{
    for (const auto& [target, suffix] : {std::pair{Driver, "driver"}, std::pair{Echo, "echo"}})
    {
        // A plain copy for the lambdas to capture by value: they run after this function has
        // returned, and before C++20 a structured binding cannot be captured.
        const Target t = target;
        benchmark::RegisterBenchmark((std::string("get word/") + suffix).c_str(),
                                     [t](benchmark::State& s) { getWord(s, t); })
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("get block/") + suffix).c_str(),
                                     [t](benchmark::State& s) { getBlock(s, t); })
            ->UseRealTime();
        for (int clients : {5, 20})
            benchmark::RegisterBenchmark(
                (std::string("block gets, ") + std::to_string(clients) + " clients/" + suffix).c_str(),
                [t](benchmark::State& s) { getBlock(s, t); })
                ->Threads(clients)
                ->UseRealTime();
    }
    benchmark::RegisterBenchmark("restore writes", restoreWrites)->UseRealTime();
    benchmark::RegisterBenchmark("save reads", saveReads)->UseRealTime();
    benchmark::RegisterBenchmark("build block", buildBlock);
}

} // namespace

int main(int argc, char** argv)
{
    // Shuffled rounds unless asked otherwise: later flags override these.
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                            const_cast<char*>("--benchmark_repetitions=7"),
                            const_cast<char*>("--benchmark_report_aggregates_only=true")};
    // The user's flags go last, so they win over the three defaults.
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    // Takes out the flags it recognizes and lowers count; it must run before the cases do, since
    // it sets the filter and repetitions.
    benchmark::Initialize(&count, args.data());
    registerCases();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Only now does the reporter hold the medians of all the cases that ran.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
