#pragma once

// The default machine of the simulated driver, served on a thread for a whole benchmark run, and an
// opener that reaches it through the real socket device file.

#include "SimulatedDriver.h"
#include "orva/platform/SocketDeviceFile.h"

#include <filesystem>
#include <memory>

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

// A shipped machine (the default one unless named) served on a thread for the whole run, as the
// tests serve theirs.
class Served
{
public:
    explicit Served(const char* machineFile = "default.json") : served(sim::testing::machineFromFile(machineFile))
    {
    }
    platform::DeviceOpener& deviceOpener() { return served.opener(); }
    std::filesystem::path folder() const { return served.socketPath().parent_path(); }

private:
    sim::testing::ServedMachine served;
};

} // namespace orva::bench
