#pragma once

// The default machine of the simulated driver, served on a thread for a whole benchmark run, and an
// opener that reaches it through the real socket device file.

#include "orva/platform/SocketDeviceFile.h"
#include "orva/sim/DeviceServer.h"
#include "orva/sim/SimulatedMachine.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace orva::bench
{

class DirOpener final : public platform::DeviceOpener
{
public:
    explicit DirOpener(std::filesystem::path p) : path(std::move(p)) {}
    std::unique_ptr<platform::DeviceFile> open(const std::wstring&) override
    {
        return platform::SocketDeviceFile::connect(path);
    }

private:
    std::filesystem::path path;
};

// A shipped machine (the default one unless named) served on a thread for the whole run.
class Served
{
public:
    explicit Served(const char* machineFile = "default.json")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orva-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        dir = pattern;
        const sim::MachineLoadResult loaded =
            sim::loadMachine(std::filesystem::path(ORVA_MACHINES_DIR) / machineFile);
        machine = std::make_unique<sim::SimulatedMachine>(*loaded.machine);
        server = std::make_unique<sim::DeviceServer>(*machine, dir / "O2Mixer0");
        std::string error;
        if (!server->listen(error) || ::pipe(stop) != 0)
            throw std::runtime_error(error);
        thread = std::thread([this] { server->run(stop[0]); });
        opener = std::make_unique<DirOpener>(dir / "O2Mixer0");
    }
    ~Served()
    {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(stop[1], &b, 1);
        thread.join();
        std::filesystem::remove_all(dir);
    }
    platform::DeviceOpener& deviceOpener() { return *opener; }
    const std::filesystem::path& folder() const { return dir; }

private:
    std::filesystem::path dir;
    std::unique_ptr<sim::SimulatedMachine> machine;
    std::unique_ptr<sim::DeviceServer> server;
    std::unique_ptr<DirOpener> opener;
    int stop[2] = {-1, -1};
    std::thread thread;
};

} // namespace orva::bench
