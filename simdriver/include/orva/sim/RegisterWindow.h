#pragma once

// An adapter's register window: shared memory the daemon hands to clients with the map reply. It
// carries the card's identity words and the stored configuration word, and runs the card's store
// handshake as a state machine, ticked by the daemon while anybody has the window mapped.

#include "orva/platform/UniqueFd.h"

#include <cstdint>
#include <string>

namespace orva::sim
{

enum class StoreFault
{
    None,
    Stall, // the store stays busy until the client gives up
    Error, // the store reports an error
};

class RegisterWindow
{
public:
    static constexpr uint32_t nothingStored = 0xFFFFFFFF;
    static constexpr uint64_t eraseNs = 15'000'000; // busy bit 8, then bit 9 while writing
    static constexpr uint64_t writeNs = 25'000'000;

    // `storesWord`: whether the card keeps a configuration word; `startSelect`: status bit 14,
    // which decides the start command the card expects.
    RegisterWindow(uint16_t deviceId, uint16_t firmwareRevision, bool storesWord, uint32_t storedWord,
                   bool startSelect);
    ~RegisterWindow();

    RegisterWindow(const RegisterWindow&) = delete;
    RegisterWindow& operator=(const RegisterWindow&) = delete;

    bool valid() const { return memory != nullptr; }
#ifdef _WIN32
    // The name of the shared memory's file mapping, which clients open.
    const std::string& mappingName() const { return name; }
#else
    // The shared memory's descriptor, passed to clients.
    int descriptor() const { return fd.get(); }
#endif

    // Advances the store handshake.
    void tick(uint64_t nowNs);
    bool storeRunning() const { return phase != Phase::Idle; }

    uint32_t storedWord() const { return stored; }
    uint32_t storeCount() const { return stores; }
    void setFault(StoreFault f) { fault = f; }

    uint32_t read(uint32_t offset) const;
    void write(uint32_t offset, uint32_t value);

private:
    enum class Phase
    {
        Idle,
        Erasing,
        Writing,
        Stalled,
    };

    void finish(bool success);

#ifdef _WIN32
    void* mapping = nullptr; // the file mapping's handle
    std::string name;
#else
    platform::UniqueFd fd;
#endif
    uint8_t* memory = nullptr;
    bool storesWord;
    uint32_t stored;
    uint32_t pending = 0;
    uint32_t stores = 0;
    StoreFault fault = StoreFault::None;
    Phase phase = Phase::Idle;
    uint64_t phaseStartNs = 0;
};

} // namespace orva::sim
