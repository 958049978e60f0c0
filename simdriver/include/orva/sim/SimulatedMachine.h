#pragma once

// The simulated machine: up to eight adapters built from a description and the state kept from
// before, answering the driver's five requests and the simulation requests.

#include "orva/sim/DriverSettings.h"
#include "orva/sim/MachineDescription.h"
#include "orva/sim/MachineState.h"
#include "orva/sim/MixerChangeLog.h"
#include "orva/sim/MixerView.h"
#include "orva/sim/SimulatedAdapter.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>

namespace orva::sim
{

struct RequestOutcome
{
    bool ok = false;
    size_t outLength = 0;
    const RegisterWindow* window = nullptr; // the register window to hand over with the reply
    uint32_t vanishMs = 0;                  // the server should drop everything for this long
    bool dropConnections = false;           // a restart: every client loses the device, new ones are served
};

class SimulatedMachine
{
public:
    using Clock = std::chrono::steady_clock;

    explicit SimulatedMachine(MachineDescription description, MachineState state = {});

    // Answers one request; `out` has the caller's capacity. `client` identifies the connection
    // for its window mappings.
    RequestOutcome handle(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out, int client);
    // The same at a given moment of the machine's clock: the requests of one received batch share
    // one moment, so the signals advance once for the batch.
    RequestOutcome handle(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out, int client,
                          uint64_t nowNs);

    // Releases what a connection held.
    void disconnect(int client);

    // Advances the register windows; the server calls it often while `needsTicks`.
    void tick();
    bool needsTicks() const;

    // Rebuilds the adapters as after a reboot.
    void restart();

    MachineState state() const;

    // Called after a card has kept a new configuration word, so that it can be saved at once,
    // as the card's own memory would keep it.
    void onStored(std::function<void()> callback) { storedCallback = std::move(callback); }

    // Where each card's driver settings come from (the machine's device keys): read now and at
    // every restart, as the driver reads them when it starts.
    void readDriverSettingsWith(std::function<DriverSettings(const AdapterDescription&)> reader);
    const DriverSettings& driverSettings(int index) const { return settings[size_t(index & 7)]; }
    // Called after a restart has rebuilt the adapters.
    void onRestarted(std::function<void()> callback) { restartedCallback = std::move(callback); }

    SimulatedAdapter* adapter(int index)
    {
        return index >= 0 && index < 8 ? adapters[size_t(index)].get() : nullptr;
    }
    uint64_t now() const;

    // The multimedia-mixer view of an adapter, or null.
    const MixerView* mixerView(int index) const
    {
        return index >= 0 && index < 8 ? views[size_t(index)].get() : nullptr;
    }

private:
    // The multimedia-mixer view's requests (MixerViewRequests.cpp): a handler for each code.
    class MixerDeviceRequest;
    RequestOutcome mixerRequest(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out);
    int mixerAdapter(uint32_t device) const;
    // Tells the view's clients that a driver control changed (every control after a restore).
    void noteChanged(int adapter, uint16_t destination, uint16_t source, uint16_t control);
    void noteActivity(int adapter);

    bool faultFor(uint32_t code, std::span<const uint8_t> in);
    RequestOutcome simulation(uint32_t code, std::span<const uint8_t> in);
    void build(const MachineState& state);
    void readDriverSettings();
    // A card whose driver leaves its topology filter out has no mixer device.
    bool offersMixerDevice(size_t index) const { return adapters[index] && settings[index].topology; }

    MachineDescription description;
    Clock::time_point epoch;
    std::array<std::unique_ptr<SimulatedAdapter>, 8> adapters;
    std::array<int, 8> describedAt{}; // index into description.adapters, -1 for none
    std::array<std::set<int>, 8> mappedBy;
    std::array<std::unique_ptr<MixerView>, 8> views;
    std::array<std::vector<int8_t>, 8> lastActive; // per view line: -1 not yet seen
    MixerChangeLog mixerChanges;
    std::function<void()> storedCallback;
    std::function<void()> restartedCallback;
    std::function<DriverSettings(const AdapterDescription&)> settingsReader;
    std::array<DriverSettings, 8> settings{};
    uint32_t failNextCount = 0;
    std::set<std::pair<uint32_t, uint32_t>> failingControls; // (adapter or allAdapters, control)
};

} // namespace orva::sim
