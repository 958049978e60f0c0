#pragma once

// Test support: the simulated machine reached in-process (a device file that calls the machine
// directly) or through its real socket server running on a thread in a temporary device folder.

#include "ScratchFolder.h"
#include "orva/platform/DeviceFile.h"
#include "orva/platform/UniqueFd.h"
#include "orva/sim/DeviceServer.h"
#include "orva/sim/SimulatedMachine.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace orva::sim::testing
{

// Register words of a mapped window, read and written as another process would.
uint32_t load(void* window, uint32_t offset);
void storeReg(void* window, uint32_t offset, uint32_t value);

enum class StoreResult
{
    Completed,
    Failed,
};

// The client's side of the store handshake, as the adapter settings dialog runs it; `wait` lets
// the card make progress (a tick in-process, a pause against a running server).
StoreResult storeWord(void* window, uint32_t word, const std::function<void()>& wait,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(2000));

MachineDescription machineFromJson(const std::string& json);
MachineDescription machineFromFile(const std::string& name); // a file of simdriver/machines

// A device file whose requests go straight to a machine, windows mapped from its descriptors.
class MachineDeviceFile final : public platform::DeviceFile
{
public:
    explicit MachineDeviceFile(SimulatedMachine& machine) : machine(machine) {}
    ~MachineDeviceFile() override;

    platform::DeviceReply control(uint32_t code, std::span<const uint8_t> in,
                                  std::span<uint8_t> out) override;
    void* mapAdapterMemory(uint32_t adapter) override;
    bool unmapAdapterMemory(uint32_t adapter) override;

private:
    SimulatedMachine& machine;
    void* mappings[8] = {};
};

class MachineOpener final : public platform::DeviceOpener
{
public:
    explicit MachineOpener(SimulatedMachine& machine) : machine(machine) {}
    std::unique_ptr<platform::DeviceFile> open(const std::wstring& name) override;

private:
    SimulatedMachine& machine;
};

// Opens the device files of one folder.
class FolderOpener final : public platform::DeviceOpener
{
public:
    explicit FolderOpener(std::filesystem::path dir) : dir(std::move(dir)) {}
    std::unique_ptr<platform::DeviceFile> open(const std::wstring& name) override;

private:
    std::filesystem::path dir;
};

// The socket server on a thread, serving `machine` in a temporary folder.
class ServedMachine
{
public:
    // `helperThreads` as the server would take them, unless a test needs them there for certain.
    explicit ServedMachine(
        MachineDescription description,
        size_t helperThreads = DeviceServer::helperThreadsFor(std::thread::hardware_concurrency()),
        std::chrono::milliseconds idleLimit = DeviceServer::defaultIdleLimit);
    ~ServedMachine();

    SimulatedMachine& machine() { return *simulated; }
    std::filesystem::path socketPath() const { return folder.path() / "O2Mixer0"; }
    platform::DeviceOpener& opener() { return folderOpener; }

private:
    platform::testing::ScratchFolder folder{"sim"};
    std::unique_ptr<SimulatedMachine> simulated;
    std::unique_ptr<DeviceServer> server;
    FolderOpener folderOpener;
    platform::UniqueFd stopReader;
    platform::UniqueFd stopWriter;
    std::thread thread;
};

} // namespace orva::sim::testing
