#pragma once

// One simulated card: its model, its controls and their values, its signals, its clock and its
// register window, answering get and set requests as the driver does.

#include "orva/card/ControlVocabulary.h"
#include "orva/card/SharedControlsBlock.h"
#include "orva/sim/CardModel.h"
#include "orva/sim/ClockModel.h"
#include "orva/sim/ControlTable.h"
#include "orva/sim/MachineDescription.h"
#include "orva/sim/MachineState.h"
#include "orva/sim/RegisterWindow.h"
#include "orva/sim/SignalModel.h"

#include <array>
#include <cstdint>
#include <memory>

namespace orva::sim
{

class SimulatedAdapter
{
public:
    // `storedWord` is the configuration word the card kept from before (nothingStored for none).
    SimulatedAdapter(const AdapterDescription& card, int channelMode, uint32_t storedWord);

    // The signal model points into the control table.
    SimulatedAdapter(const SimulatedAdapter&) = delete;
    SimulatedAdapter& operator=(const SimulatedAdapter&) = delete;

    const AdapterDescription& description() const { return card; }
    const CardModel& model() const { return cardModel; }
    const ControlTable& controls() const { return table; }

    // A 4-byte get; false when the control does not exist here or cannot be read.
    bool get(uint16_t destination, uint16_t source, uint16_t control, uint16_t channel, uint64_t nowNs,
             uint32_t& value);
    // A set; false when the control does not exist, is read-only, the value is outside its bounds
    // or the mixer is locked. A refused set changes nothing.
    bool set(uint16_t destination, uint16_t source, uint16_t control, uint16_t channel, uint32_t value,
             uint64_t nowNs);
    // An output's level now, as its meter would show it, without taking the meter's peak.
    uint32_t outputLevel(int output, uint64_t nowNs);
    // The shared-controls block as of `nowNs`.
    void sharedControls(bool slow, uint64_t nowNs, card::SharedControlsBlock& block);

    RegisterWindow& window() { return *registerWindow; }
    const RegisterWindow& window() const { return *registerWindow; }

    // Simulation steering.
    void setInput(int source, const InputSignal& signal)
    {
        signals.setInput(source, signal);
        signalsStale = true;
    }
    void setDigitalInput(int n, const DigitalInput& input) { clock.setDigitalInput(n, input); }
    void raiseDropout(bool play, int pair);
    void setStream(bool play, int pair, uint32_t format);

    // Values that differ from the factory ones, to carry over a restart.
    using StoredValue = CardState::Value;
    std::vector<StoredValue> changedValues() const;
    // Applies values that still exist and fit; others are skipped.
    void applyValues(const std::vector<StoredValue>& values);

    // Read-only views for the block builder.
    uint32_t storedValue(uint16_t destination, uint16_t source, uint16_t control, uint16_t channel = 0) const;
    ClockSettings clockSettings() const;
    // Values the block carries, read through slots found once (0 where the card lacks them).
    uint32_t rateLockValue() const { return uint32_t(*slots.rateLock); }
    uint32_t ltcOutPosition() const { return uint32_t(*slots.ltcOut); }
    uint32_t olinkModule() const { return uint32_t(*slots.olinkModule); }
    uint32_t zephraTrim(uint16_t control) const
    {
        return uint32_t(*slots.zephraTrims[size_t(control - card::CONTROL_TRIM_AIN_1_4)]);
    }
    ClockModel& clockModel() { return clock; }
    SignalModel& signalModel() { return signals; }
    uint32_t recordFormat(int pair) const { return recordFormats[size_t(pair)]; }
    uint32_t playFormat(int pair) const { return playFormats[size_t(pair)]; }
    uint32_t recordDropouts(int pair) const { return recordOverruns[size_t(pair)]; }
    uint32_t playDropouts(int pair) const { return playOverruns[size_t(pair)]; }
    bool srcEnabled(int n) const;
    uint32_t srcRatio(int n, uint32_t rate) const;
    uint32_t frequencyCounter(int n, uint32_t rate) const;

private:
    bool liveValue(const ControlDefinition& def, uint16_t channel, uint64_t nowNs, uint32_t& value);
    bool mixerLocked() const;
    // Brings the signals to `nowNs` for a read: once per moment, and again after a mixer write at
    // that moment.
    void bringSignalsTo(uint64_t nowNs);
    // The card's signals and meters move in steps of a millisecond, as its converters deliver
    // them; many clients reading within one step share one advance.
    static constexpr uint64_t signalStepNs = 1'000'000;
    static uint64_t signalMoment(uint64_t nowNs);
    const int32_t* slotOf(uint16_t destination, uint16_t source, uint16_t control) const;

    // Storage slots of the values read on every block, found once.
    struct Slots
    {
        const int32_t* rateSelect;
        const int32_t* preferred;
        const int32_t* trueLock;
        const int32_t* rateLock;
        const int32_t* ltcOut;
        const int32_t* olinkModule;
        std::array<const int32_t*, 8> srcModes;
        std::array<const int32_t*, card::CONTROL_TRIM_AOUT_29_32 - card::CONTROL_TRIM_AIN_1_4 + 1>
            zephraTrims;
    };

    AdapterDescription card;
    CardModel cardModel;
    ControlTable table;
    SignalModel signals;
    ClockModel clock;
    std::unique_ptr<RegisterWindow> registerWindow;
    std::array<uint32_t, 16> recordFormats{};
    std::array<uint32_t, 16> playFormats{};
    std::array<uint32_t, 16> recordOverruns{};
    std::array<uint32_t, 16> playOverruns{};
    Slots slots{};
    uint64_t lastAdvanceNs = UINT64_MAX;
    bool signalsStale = false;
    int lockIndex = -1;
};

} // namespace orva::sim
