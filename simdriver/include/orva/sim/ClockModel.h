#pragma once

// The sample clock: the selected rate, the preferred source and whether it carries a signal, and
// TrueLock walking through its progress steps to locked (or out of range without a signal).

#include "orva/sim/CardModel.h"
#include "orva/sim/MachineDescription.h"

#include <array>
#include <cstdint>

namespace orva::sim
{

struct ClockSettings
{
    uint32_t selectedRate = 48000;
    uint32_t preferred = 256; // CONTROL_CLOCKSOURCE_PREFERRED: family base + source index
    bool trueLockEnabled = false;
    bool rateLocked = false; // the card keeps the selected rate and follows no source at another
};

struct ClockState
{
    uint32_t currentSource = 0; // index in the family's source list
    uint32_t rate = 48000;
    uint32_t trueLockStatus = 0; // bit 0 locked, bit 1 out of range, bits 2-5 progress
};

namespace truelock
{
inline constexpr uint32_t locked = 1u << 0;
inline constexpr uint32_t outOfRange = 1u << 1;
inline constexpr uint64_t stepNs = 250'000'000; // one progress bit per step, locked after four
} // namespace truelock

class ClockModel
{
public:
    ClockModel(const CardModel& model, const AdapterDescription& card);

    // Frequency in Hz at source `index` of the family's list (the internal clock is `selectedRate`).
    uint32_t sourceFrequency(int index, uint32_t selectedRate) const;

    // The clock at `nowNs`; a change of the settings restarts TrueLock's walk.
    ClockState state(const ClockSettings& settings, uint64_t nowNs);

    const DigitalInput& digitalInput(int n) const { return digitalInputs[size_t(n - 1)]; }
    void setDigitalInput(int n, const DigitalInput& input) { digitalInputs[size_t(n - 1)] = input; }

    uint32_t external() const { return externalHz; }
    uint32_t header() const { return headerHz; }
    uint32_t olink() const { return olinkHz; }
    uint32_t aes50() const { return aes50Hz; }

private:
    CardFamily family;
    int sourceCount;
    int preferredBase;
    uint32_t externalHz, headerHz, olinkHz, aes50Hz;
    std::array<DigitalInput, 8> digitalInputs{};
    ClockSettings last{};
    bool started = false;
    uint64_t walkStartNs = 0;
};

} // namespace orva::sim
