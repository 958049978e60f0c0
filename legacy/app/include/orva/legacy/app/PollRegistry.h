#pragma once

// The displays the status poll refreshes, each fed from its word(s) of the shared-controls block
// that one read per tick brings. Every registered control gets its word, also where two controls
// share one; registering the same control again replaces it. Control ids the block does not carry
// are ignored.

#include "orva/card/SharedControlsBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace orva::legacy
{

inline constexpr size_t pollBlockSize = card::SharedControlsBlock::sizeBytes;

// What the poll hands a registered control: its word (two for a record line's meter).
class PolledControl
{
public:
    virtual ~PolledControl() = default;
    virtual void pollUpdate(const uint32_t* words, size_t bytes) = 0;
    // For the control the block does not carry (the AES50 status): read it from the driver.
    virtual void pollRead() = 0;
};

class PollRegistry
{
public:
    PollRegistry();

    // `recordLine`: the control belongs to a line of component type DST_WAVEIN.
    void registerControl(uint16_t controlId, bool recordLine, PolledControl* control);
    void clear();

    // Hands every registered control its word(s) of the block; the second table only when the
    // block's flag word says its fields are present.
    void refresh(const uint8_t* block) const;

    // Where a control's first word lies in the block, for tests and the benchmark; -1 when the
    // block does not carry it. Counted controls take the next free index of their kind.
    struct Slot
    {
        int offset = -1;
        bool secondTable = false;
        int words = 1;
    };
    Slot slotFor(uint16_t controlId, bool recordLine, int index) const;

    size_t registeredCount() const;
    // Peak meters registered on lines other than record lines (the outputs' meters).
    int nonRecordMeters() const { return otherMeters; }

private:
    struct Entry
    {
        uint16_t id = 0;
        PolledControl* control = nullptr;
        Slot slot;
    };
    // In block order; counted kinds fill in registration order.
    std::vector<Entry> entries;
    int recordMeters = 0, otherMeters = 0, overloads = 0, recordOverruns = 0, otherOverruns = 0;
    PolledControl* aes50 = nullptr;
    PolledControl* olink2DeviceId = nullptr;

    void place(uint16_t id, Slot slot, PolledControl* control);
};

// Slow-read pacing: the slow block is asked for after construction, and again once the block
// counter has advanced by more than 2,500,000 since the last slow read. A counter that goes back
// (the driver restarted) starts the count again from its new value.
class SlowReadPacing
{
public:
    static constexpr uint64_t slowInterval = 2'500'000;

    // Whether this tick reads the slow block; clears the request.
    bool takeSlowRead();
    void afterRead(uint64_t counter);

    bool slowReadNext() const { return slowNext; }
    uint64_t lastSlowCounter() const { return lastSlow; }

private:
    bool slowNext = true;
    uint64_t lastSlow = 0;
};

} // namespace orva::legacy
