/*
 * Lets tests reach a simulated machine in two ways. MachineDeviceFile hands requests straight to
 * the machine and maps its register windows from descriptors, while ServedMachine runs the socket
 * server on a thread and gives out an opener for its folder. Beside them are the client's half of
 * the register store handshake and loaders that turn a machine description into an object or
 * throw.
 */
#include "SimulatedDriver.h"

#include "orva/card/DriverRecords.h"
#include "orva/platform/DeviceWire.h"
#include "orva/platform/SocketDeviceFile.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace orva::sim::testing
{

namespace
{

uint32_t& reg(void* window, uint32_t offset)
{
    return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window) + offset);
}

} // namespace

uint32_t load(void* window, uint32_t offset)
{
    // The window is shared with the card's side, so each access is atomic and sequentially
    // consistent. The offset must be a multiple of four.
    return std::atomic_ref<uint32_t>(reg(window, offset)).load();
}

void storeReg(void* window, uint32_t offset, uint32_t v)
{
    std::atomic_ref<uint32_t>(reg(window, offset)).store(v);
}

StoreResult storeWord(void* w, uint32_t word, const std::function<void()>& wait,
                      std::chrono::milliseconds limit)
{
    storeReg(w, card::registers::configurationWord, word);
    storeReg(w, card::registers::storePrepare, card::registers::storePrepareValue);
    // The command goes last because it starts the store: the word and the prepare value must be in
    // place by then. Which start command is used depends on a bit of the current status.
    storeReg(w, card::registers::storeCommand,
             (load(w, card::registers::storeStatus) & card::registers::statusStartSelect) != 0
                 ? card::registers::storeStartWithBit14
                 : card::registers::storeStartWithoutBit14);
    auto since = std::chrono::steady_clock::now();
    bool haveLast = false;
    uint32_t last = 0;
    bool seenBusy = false;
    for (;;)
    {
        wait();
        if (std::chrono::steady_clock::now() - since > limit)
            break;
        const uint32_t status = load(w, card::registers::storeStatus);
        if (status & card::registers::statusError)
            break;
        const uint32_t busy = status & card::registers::statusBusyMask;
        // Each change of the busy bits restarts the clock, so the limit bounds the time without
        // progress and not the whole store. With 2000 ms, a store that moves on every 1500 ms is
        // left to finish.
        if (!haveLast || busy != last)
        {
            haveLast = true;
            last = busy;
            since = std::chrono::steady_clock::now();
        }
        // An idle status counts as completion only after a busy one, since the card may not have
        // reacted yet on the first polls. The wait must therefore be short enough for a poll to
        // catch the busy phase.
        if (busy != 0)
            seenBusy = true;
        else if (seenBusy)
            return StoreResult::Completed;
    }
    // An error and a timeout both end here; the abort is written and the card gets one more turn
    // to take it.
    storeReg(w, card::registers::storeCommand, card::registers::storeAbort);
    wait();
    return StoreResult::Failed;
}

MachineDescription machineFromJson(const std::string& json)
{
    MachineLoadResult r = parseMachine(json);
    if (!r.machine)
        throw std::runtime_error(r.error);
    return *r.machine;
}

MachineDescription machineFromFile(const std::string& name)
{
    MachineLoadResult r = loadMachine(std::filesystem::path(ORVA_MACHINES_DIR) / name);
    if (!r.machine)
        throw std::runtime_error(r.error);
    return *r.machine;
}

MachineDeviceFile::~MachineDeviceFile()
{
    for (void*& m : mappings)
        if (m != nullptr)
            ::munmap(m, card::registers::windowBytes);
}

platform::DeviceReply MachineDeviceFile::control(uint32_t code, std::span<const uint8_t> in,
                                                 std::span<uint8_t> out)
{
    // The machine reads the request before it writes the answer, so a shared buffer is fine here;
    // copy anyway, as the socket would.
    std::vector<uint8_t> request(in.begin(), in.end());
    const RequestOutcome r = machine.handle(code, request, out, 0);
    return {r.ok, r.ok ? r.outLength : 0};
}

void* MachineDeviceFile::mapAdapterMemory(uint32_t adapter)
{
    if (adapter >= 8)
        return nullptr;
    uint8_t record[8] = {};
    platform::wire::putU32(record, adapter);
    const std::vector<uint8_t> request(record, record + 8);
    const RequestOutcome r = machine.handle(card::IOCTL_MAP_ADAPTER_MEMORY, request, record, 0);
    if (!r.ok || r.window == nullptr)
        return nullptr;
    // MAP_SHARED makes writes visible to the machine. The new view is made before the old one is
    // released, so a failed call leaves the earlier pointer valid, while a successful one ends it.
    void* m = ::mmap(nullptr, card::registers::windowBytes, PROT_READ | PROT_WRITE, MAP_SHARED,
                     r.window->descriptor(), 0);
    if (m == MAP_FAILED)
        return nullptr;
    if (mappings[adapter] != nullptr)
        ::munmap(mappings[adapter], card::registers::windowBytes);
    mappings[adapter] = m;
    return m;
}

bool MachineDeviceFile::unmapAdapterMemory(uint32_t adapter)
{
    if (adapter >= 8 || mappings[adapter] == nullptr)
        return false;
    ::munmap(mappings[adapter], card::registers::windowBytes);
    // The local view is gone even if the machine then refuses the request; the result reports only
    // the machine's answer.
    mappings[adapter] = nullptr;
    uint8_t record[8] = {};
    platform::wire::putU32(record, adapter);
    const std::vector<uint8_t> request(record, record + 8);
    return machine.handle(card::IOCTL_UNMAP_ADAPTER_MEMORY, request, record, 0).ok;
}

std::unique_ptr<platform::DeviceFile> MachineOpener::open(const std::wstring& name)
{
    if (name != L"\\\\.\\O2Mixer0")
        return nullptr;
    return std::make_unique<MachineDeviceFile>(machine);
}

std::unique_ptr<platform::DeviceFile> FolderOpener::open(const std::wstring& name)
{
    if (name != L"\\\\.\\O2Mixer0")
        return nullptr;
    return platform::SocketDeviceFile::connect(dir / "O2Mixer0");
}

ServedMachine::ServedMachine(MachineDescription description, size_t helperThreads,
                             std::chrono::milliseconds idleLimit)
    : simulated(std::make_unique<SimulatedMachine>(std::move(description))),
      server(
          std::make_unique<DeviceServer>(*simulated, folder.path() / "O2Mixer0", helperThreads, idleLimit)),
      folderOpener(folder.path())
{
    std::string error;
    int stopPipe[2];
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns.
    if (!server->listen(error) || ::pipe(stopPipe) != 0)
        throw std::runtime_error("cannot serve: " + error);
    stopReader.reset(stopPipe[0]);
    stopWriter.reset(stopPipe[1]);
    thread = std::thread([this] { server->run(stopReader.get()); });
}

ServedMachine::~ServedMachine()
{
    const char byte = 1;
    // The byte makes the server's run loop return. The join has to come before the reset, as the
    // thread is still using the server until then.
    [[maybe_unused]] const ssize_t n = ::write(stopWriter.get(), &byte, 1);
    thread.join();
    server.reset();
}

} // namespace orva::sim::testing
