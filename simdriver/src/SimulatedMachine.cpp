/*
 * Runs a set of simulated cards behind the driver's request interface. Cards are built from a
 * description and a saved state, and a restart is just that: the state is taken, and every card is
 * rebuilt from it. Requests go first to the simulation and mixer handlers, then past the injected
 * faults, and finally to the driver requests handled here. Clients that map a card's register
 * window are remembered per card, which decides whether regular ticks are needed.
 */
#include "orva/sim/SimulatedMachine.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/card/DriverRecords.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/card/SimulationRequests.h"
#include "orva/platform/DeviceWire.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orva::sim
{

using namespace orva::card;
namespace
{

using platform::wire::getU32;
using platform::wire::putU32;

bool validMode(uint32_t mode)
{
    // The modes a stored word may select; with any other value the card keeps the mode of its
    // description.
    return mode == 2 || mode == 4 || mode == 8 || mode == 16 || mode == 24 || mode == 32;
}

} // namespace

SimulatedMachine::SimulatedMachine(MachineDescription d, MachineState state)
    : description(std::move(d)), epoch(Clock::now())
{
    build(state);
}

uint64_t SimulatedMachine::now() const
{
    // Time counts from the construction of the machine. A restart leaves the epoch alone, so time
    // never jumps back for clients or cards.
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - epoch).count());
}

// Works in three passes: find where each card wants to be, sort the cards by that wish, then
// create them in that order. Saved state is matched by described index and device, not by the
// index a card currently holds.
void SimulatedMachine::build(const MachineState& state)
{
    struct Placement
    {
        int described;
        int position;
        int channelMode;
        uint32_t storedWord;
    };
    std::vector<Placement> placements;
    std::vector<int> indices;
    for (size_t j = 0; j < description.adapters.size(); ++j)
    {
        const AdapterDescription& d = description.adapters[j];
        const bool stores =
            d.storesConfiguration.value_or(storesConfigurationByDefault(d.deviceId, d.firmwareRevision));
        const CardState* kept = state.card(d.index, d.deviceId);
        // A saved word counts only if the card can store one; otherwise the card starts as
        // described.
        const uint32_t word = kept != nullptr && stores ? kept->storedWord : RegisterWindow::nothingStored;
        Placement p{int(j), d.index, d.channelMode, word};
        // A stored word decides the card's place and channel mode, as the driver does at boot.
        if (word != RegisterWindow::nothingStored)
        {
            // The low byte is the position and the next byte the channel mode: 0x1002 asks for
            // position 2 and mode 16, while 0x0502 asks for position 2 but keeps the described
            // mode, as 5 is not valid.
            p.position = int(word & 0xFF);
            if (validMode((word >> 8) & 0xFF))
                p.channelMode = int((word >> 8) & 0xFF);
        }
        placements.push_back(p);
        indices.push_back(d.index);
    }
    // Two cards may ask for the same position; then the one with the lower described index goes
    // first, so the outcome is the same at each start.
    std::stable_sort(placements.begin(), placements.end(),
                     [&](const Placement& a, const Placement& b)
                     {
                         if (a.position != b.position)
                             return a.position < b.position;
                         return description.adapters[size_t(a.described)].index <
                                description.adapters[size_t(b.described)].index;
                     });
    // Positions only rank the cards. The indices handed out are the described ones in ascending
    // order: if cards described at 0 and 2 ask for positions 1 and 0, the second gets index 0 and
    // the first gets 2.
    std::sort(indices.begin(), indices.end());

    for (auto& a : adapters)
        a.reset();
    describedAt.fill(-1);
    // Mappings belonged to the windows of the old cards, so no client counts as mapped after a
    // rebuild.
    for (auto& m : mappedBy)
        m.clear();
    for (size_t k = 0; k < placements.size(); ++k)
    {
        const Placement& p = placements[k];
        const AdapterDescription& d = description.adapters[size_t(p.described)];
        const int index = indices[k];
        auto adapter = std::make_unique<SimulatedAdapter>(d, p.channelMode, p.storedWord);
        // The saved values go in before the mixer view is created below, so the view starts on a
        // card that already has its settings.
        if (const CardState* kept = state.card(d.index, d.deviceId))
            adapter->applyValues(kept->values);
        adapters[size_t(index)] = std::move(adapter);
        describedAt[size_t(index)] = p.described;
    }
    mixerChanges.clear();
    for (size_t i = 0; i < adapters.size(); ++i)
    {
        views[i] = adapters[i] ? std::make_unique<MixerView>(*adapters[i]) : nullptr;
        lastActive[i].assign(views[i] ? views[i]->allLines().size() : 0, int8_t(-1));
    }
}

// Takes the state before build destroys the cards it comes from. Only stored words and changed
// values survive; streams, inputs and overrun counts return to what a new card has. A word stored
// since the last start takes effect here, and as it can move cards, the driver settings are read
// again per index afterwards.
void SimulatedMachine::restart()
{
    const MachineState kept = state();
    build(kept);
    readDriverSettings();
    if (restartedCallback)
        restartedCallback();
}

void SimulatedMachine::readDriverSettingsWith(std::function<DriverSettings(const AdapterDescription&)> reader)
{
    // Kept beyond this call, because each restart asks it again.
    settingsReader = std::move(reader);
    readDriverSettings();
}

void SimulatedMachine::readDriverSettings()
{
    // An empty place, or a machine without a reader, gets default settings, so nothing of a card
    // that has moved away is left.
    for (size_t i = 0; i < adapters.size(); ++i)
        settings[i] =
            adapters[i] && settingsReader ? settingsReader(adapters[i]->description()) : DriverSettings{};
}

MachineState SimulatedMachine::state() const
{
    MachineState s;
    for (size_t i = 0; i < adapters.size(); ++i)
    {
        if (!adapters[i])
            continue;
        const AdapterDescription& d = adapters[i]->description();
        CardState card;
        // The described index stays the same when a stored word moves the card, so build can find
        // this entry again.
        card.describedIndex = d.index;
        card.deviceId = d.deviceId;
        card.storedWord = adapters[i]->window().storedWord();
        card.values = adapters[i]->changedValues();
        s.cards.push_back(std::move(card));
    }
    return s;
}

// Forgets the client on every card, which may also end the need for ticks.
void SimulatedMachine::disconnect(int client)
{
    for (auto& m : mappedBy)
        m.erase(client);
}

bool SimulatedMachine::needsTicks() const
{
    // A running store needs ticks even with no client mapped, or it would never finish.
    for (size_t i = 0; i < adapters.size(); ++i)
        if (adapters[i] && (!mappedBy[i].empty() || adapters[i]->window().storeRunning()))
            return true;
    return false;
}

void SimulatedMachine::tick()
{
    const uint64_t t = now();
    bool stored = false;
    for (auto& a : adapters)
    {
        if (!a)
            continue;
        // A store that completes shows only as a change of the count across the tick.
        const uint32_t before = a->window().storeCount();
        a->window().tick(t);
        stored = stored || a->window().storeCount() != before;
    }
    // Called after the loop, when all windows have reached the same time, and once even if several
    // cards finished together.
    if (stored && storedCallback)
        storedCallback();
}

RequestOutcome SimulatedMachine::handle(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out,
                                        int client)
{
    // Fills in the current time; the other overload lets the caller set it.
    return handle(code, in, out, client, now());
}

RequestOutcome SimulatedMachine::handle(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out,
                                        int client, uint64_t nowNs)
{
    RequestOutcome result;
    // Simulation requests come before the fault check, so they neither use up a counted failure
    // nor can be blocked by one. That keeps clearFaults reachable.
    if (card::simulation::isSimulationRequest(code))
        return simulation(code, in);
    if (card::mixer_requests::isMixerRequest(code))
        return mixerRequest(code, in, out);
    if (faultFor(code, in))
        return result;

    switch (code)
    {
    case IOCTL_MIXER_GET_CONTROL:
    {
        if (in.size() < sizeof(ControlRequest))
            return result;
        ControlRequest r;
        std::memcpy(&r, in.data(), sizeof(r));
        // The request carries its header and room for the value, and the input must be exactly
        // that long. The header is therefore copied out first, as its size field is needed to
        // check the rest.
        const size_t total = sizeof(ControlRequest) + r.size;
        SimulatedAdapter* a = adapter(r.adapter);
        if (a == nullptr || r.size < 4 || r.size > maxControlValueBytes || in.size() != total ||
            out.size() < total)
            return result;
        uint8_t* value = out.data() + sizeof(ControlRequest);
        if (r.control == CONTROL_FAST_SHARED_CONTROLS || r.control == CONTROL_SLOW_SHARED_CONTROLS)
        {
            // The shared blocks exist once per card, so only the adapter line, no source and
            // channel 0 are accepted, with room for the whole block. Space beyond it is zeroed, so
            // that no old bytes reach the caller.
            if (r.destination != LINE_ADAPTER || r.source != LINE_NO_SOURCE || r.channel != 0 ||
                r.size < SharedControlsBlock::sizeBytes)
                return result;
            SharedControlsBlock block;
            a->sharedControls(r.control == CONTROL_SLOW_SHARED_CONTROLS, nowNs, block);
            std::memcpy(value, block.data(), block.size());
            std::memset(value + block.size(), 0, r.size - block.size());
        }
        else
        {
            uint32_t v = 0;
            if (!a->get(r.destination, r.source, r.control, r.channel, nowNs, v))
                return result;
            putU32(value, v);
            std::memset(value + 4, 0, r.size - 4);
        }
        // The header is echoed only after the value was obtained, so a failed read leaves the
        // output untouched.
        std::memcpy(out.data(), in.data(), sizeof(ControlRequest));
        result.ok = true;
        result.outLength = total;
        return result;
    }
    case IOCTL_MIXER_SET_CONTROL:
    {
        if (in.size() != sizeof(SetControlRequest))
            return result;
        SetControlRequest r;
        std::memcpy(&r, in.data(), sizeof(r));
        SimulatedAdapter* a = adapter(r.header.adapter);
        result.ok = a != nullptr && a->set(r.header.destination, r.header.source, r.header.control,
                                           r.header.channel, r.value, nowNs);
        // Reported only for accepted writes, and also when the value written equals the old one.
        if (result.ok)
            noteChanged(int(r.header.adapter), r.header.destination, r.header.source, r.header.control);
        return result;
    }
    case IOCTL_ADAPTER_INFO:
    {
        if (in.size() < 4 || out.size() < sizeof(AdapterInfo))
            return result;
        const uint32_t index = getU32(in.data());
        // Compared while still unsigned, because a huge index would turn negative as an int and
        // pass a plain upper limit.
        SimulatedAdapter* a = index < 8 ? adapter(int(index)) : nullptr;
        if (a == nullptr)
            return result;
        AdapterInfo info;
        info.adapter = index;
        info.deviceId = a->description().deviceId;
        info.pciBus = a->description().pciBus;
        info.slot = a->description().slot;
        std::memcpy(out.data(), &info, sizeof(info));
        result.ok = true;
        result.outLength = sizeof(info);
        return result;
    }
    case IOCTL_MAP_ADAPTER_MEMORY:
    case IOCTL_UNMAP_ADAPTER_MEMORY:
    {
        if (in.size() < sizeof(AdapterMemoryRequest) || out.size() < sizeof(AdapterMemoryRequest))
            return result;
        const uint32_t index = getU32(in.data());
        SimulatedAdapter* a = index < 8 ? adapter(int(index)) : nullptr;
        // Both requests need a valid window, and unmapping succeeds even for a client that had not
        // mapped it.
        if (a == nullptr || !a->window().valid())
            return result;
        putU32(out.data(), index);
        if (code == IOCTL_MAP_ADAPTER_MEMORY)
        {
            putU32(out.data() + 4, card::registers::windowBytes);
            // Points into the card, which keeps ownership. It is good only until the next restart,
            // which is why a restart drops all connections.
            result.window = &a->window();
            mappedBy[index].insert(client);
        }
        else
        {
            putU32(out.data() + 4, 0);
            mappedBy[index].erase(client);
        }
        result.ok = true;
        result.outLength = sizeof(AdapterMemoryRequest);
        return result;
    }
    default:
        return result;
    }
}

} // namespace orva::sim
