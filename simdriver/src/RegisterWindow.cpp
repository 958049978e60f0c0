/*
 * Simulates the registers through which a client stores a configuration word on a card, in memory
 * shared with other processes. The constructor maps the window and fills in the starting values;
 * without a mapping the methods do nothing. A client writes a word, a prepare value and a start
 * command, and repeated calls of tick carry the store through erase and write, showing progress in
 * storeStatus. The word the card holds changes only when finish reports success.
 */
#include "orva/sim/RegisterWindow.h"

#include "orva/card/DriverRecords.h"

#include <atomic>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#include <string>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace orva::sim
{

using namespace orva::card;
namespace
{

constexpr uint32_t busyErase = 1u << 8;
constexpr uint32_t busyWrite = 1u << 9;

#ifdef _WIN32
// A name no other window of any driver process takes: clients open the mapping by it.
std::string freshMappingName()
{
    static std::atomic<uint32_t> made{0};
    return "Local\\orva-register-window-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(made++);
}
#endif

} // namespace

// The parameter stores hides the member of that name, which finish counts up. With stores false
// the card starts from nothingStored, whatever storedWord says.
RegisterWindow::RegisterWindow(uint16_t deviceId, uint16_t firmwareRevision, bool stores, uint32_t storedWord,
                               bool startSelect)
    : storesWord(stores), stored(stores ? storedWord : nothingStored)
{
#ifdef _WIN32
    name = freshMappingName();
    mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, registers::windowBytes,
                                 name.c_str());
    if (mapping == nullptr)
        return;
    // CreateFileMappingA also succeeds for a name already in use and then returns the existing
    // object. Only the last error tells the two apart, so it must be read before another system
    // call.
    if (GetLastError() == ERROR_ALREADY_EXISTS)
    {
        // Somebody else's object under our name is never handed out as the card's window.
        CloseHandle(mapping);
        mapping = nullptr;
        return;
    }
    memory = static_cast<uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, registers::windowBytes));
    if (memory == nullptr)
        return;
#else
    fd = ::memfd_create("orva-register-window", MFD_CLOEXEC);
    if (fd < 0)
        return;
    // A new memfd is empty, and touching mapped pages beyond the end of the file raises SIGBUS, so
    // it gets its size before it is mapped.
    if (::ftruncate(fd, card::registers::windowBytes) != 0)
    {
        ::close(fd);
        fd = -1;
        return;
    }
    void* m = ::mmap(nullptr, card::registers::windowBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // MAP_FAILED is not a null pointer, so it must not reach memory, which the other methods test
    // against nullptr.
    if (m == MAP_FAILED)
    {
        ::close(fd);
        fd = -1;
        return;
    }
    memory = static_cast<uint8_t*>(m);
#endif
    // Only the low byte is shown: 0x1234 would read as 0x34. Registers not written here start at
    // zero, because fresh mappings are zero-filled.
    write(card::registers::deviceId, deviceId & 0xFF);
    write(card::registers::firmwareRevision, firmwareRevision);
    write(card::registers::configurationWord, stored);
    write(card::registers::storeStatus, startSelect ? card::registers::statusStartSelect : 0);
}

RegisterWindow::~RegisterWindow()
{
#ifdef _WIN32
    if (memory != nullptr)
        UnmapViewOfFile(memory);
    if (mapping != nullptr)
        CloseHandle(mapping);
#else
    if (memory != nullptr)
        ::munmap(memory, card::registers::windowBytes);
    if (fd >= 0)
        ::close(fd);
#endif
}

// The offset is in bytes and must be a multiple of 4, as atomic_ref needs an aligned word. A
// result of 0 can also mean an offset outside the window.
uint32_t RegisterWindow::read(uint32_t offset) const
{
    if (memory == nullptr || offset + 4 > card::registers::windowBytes)
        return 0;
    // Clients write the window from other processes at any time.
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(memory + offset))
        .load(std::memory_order_acquire);
}

// The release order lets a client that loads a new status with acquire also see the registers
// written before it.
void RegisterWindow::write(uint32_t offset, uint32_t value)
{
    if (memory == nullptr || offset + 4 > card::registers::windowBytes)
        return;
    std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(memory + offset))
        .store(value, std::memory_order_release);
}

// Ends a running store. Status bits other than the busy ones, such as statusStartSelect, survive,
// and clearing storePrepare makes the client write it afresh for the next store.
void RegisterWindow::finish(bool success)
{
    uint32_t status = read(card::registers::storeStatus) & ~card::registers::statusBusyMask;
    if (success)
    {
        stored = pending;
        ++stores;
    }
    else
        status |= card::registers::statusError;
    write(card::registers::storeStatus, status);
    write(card::registers::storePrepare, 0);
    phase = Phase::Idle;
}

// Takes at most one step per call, so a good store needs at least three ticks: start, end of
// erase, end of write. Each phase is timed from the tick that entered it, so late ticks lengthen
// the store. The time must not run backwards, or the unsigned difference wraps and ends the phase
// at once.
void RegisterWindow::tick(uint64_t nowNs)
{
    if (memory == nullptr)
        return;
    const uint32_t command = read(card::registers::storeCommand);
    uint32_t status = read(card::registers::storeStatus);

    // Tested ahead of the phase so that an abort works in all of them; it is the only way out of
    // Stalled.
    if (command == card::registers::storeAbort)
    {
        // The client gave up or saw the error: the card drops the store and keeps its old word.
        write(card::registers::storeCommand, 0);
        write(card::registers::storeStatus,
              status & ~(card::registers::statusBusyMask | card::registers::statusError));
        write(card::registers::configurationWord, stored);
        write(card::registers::storePrepare, 0);
        phase = Phase::Idle;
        return;
    }

    switch (phase)
    {
    case Phase::Idle:
    {
        if (command != card::registers::storeStartWithBit14 &&
            command != card::registers::storeStartWithoutBit14)
            return;
        write(card::registers::storeCommand, 0);
        const uint32_t expected = (status & card::registers::statusStartSelect) != 0
                                      ? card::registers::storeStartWithBit14
                                      : card::registers::storeStartWithoutBit14;
        // The word is copied at the start, so later client writes to the register do not change
        // what this store keeps.
        pending = read(card::registers::configurationWord);
        if (!storesWord || command != expected ||
            read(card::registers::storePrepare) != card::registers::storePrepareValue)
        {
            write(card::registers::storeStatus, status | card::registers::statusError);
            write(card::registers::configurationWord, stored);
            return;
        }
        write(card::registers::storeStatus,
              (status & ~(card::registers::statusBusyMask | card::registers::statusError)) | busyErase);
        // A stall is chosen here and leaves busyErase showing, while StoreFault::Error appears
        // only after the erase time has passed.
        phase = fault == StoreFault::Stall ? Phase::Stalled : Phase::Erasing;
        phaseStartNs = nowNs;
        return;
    }
    case Phase::Erasing:
        if (nowNs - phaseStartNs < eraseNs)
            return;
        if (fault == StoreFault::Error)
        {
            finish(false);
            return;
        }
        write(card::registers::storeStatus, (status & ~card::registers::statusBusyMask) | busyWrite);
        phase = Phase::Writing;
        phaseStartNs = nowNs;
        return;
    case Phase::Writing:
        if (nowNs - phaseStartNs >= writeNs)
            finish(true);
        return;
    case Phase::Stalled:
        return;
    }
}

} // namespace orva::sim
