/*
 * Carries out the requests that steer the simulation and decides which driver requests fail on
 * demand. A request is read as a row of 32-bit words, and each case checks their number and ranges
 * before it changes anything, so a refused one has no effect. Faults set here stay in the machine
 * or the card's register window until used up, withdrawn or cleared. Effects on the connection
 * itself, such as dropping or vanishing, are only returned to the caller.
 */
#include "orva/card/SimulationRequests.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/card/DriverRecords.h"
#include "orva/platform/DeviceWire.h"
#include "orva/sim/SimulatedMachine.h"

#include <cstring>
#include <vector>

// The simulation requests and the faults they inject.

namespace orva::sim
{
namespace
{

using platform::wire::getU32;

std::vector<uint32_t> words(std::span<const uint8_t> in)
{
    // Bytes that don't fill a word are ignored: 10 bytes give 2 words.
    std::vector<uint32_t> w(in.size() / 4);
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = getU32(in.data() + 4 * i);
    return w;
}

} // namespace

// The counted failures go first and are used up by any request that gets here, whatever its code.
// Failures tied to a control last until removed and affect only reads and writes of that control.
bool SimulatedMachine::faultFor(uint32_t code, std::span<const uint8_t> in)
{
    if (failNextCount > 0)
    {
        --failNextCount;
        return true;
    }
    if (failingControls.empty() ||
        (code != card::IOCTL_MIXER_GET_CONTROL && code != card::IOCTL_MIXER_SET_CONTROL) ||
        in.size() < sizeof(card::ControlRequest))
        return false;
    // Works for writes too, provided a set request begins with the same header as a get.
    card::ControlRequest r;
    std::memcpy(&r, in.data(), sizeof(r));
    // An entry for one adapter and one for all adapters are separate: removing the first doesn't
    // lift the second.
    return failingControls.count({r.adapter, r.control}) != 0 ||
           failingControls.count({card::simulation::allAdapters, r.control}) != 0;
}

RequestOutcome SimulatedMachine::simulation(uint32_t code, std::span<const uint8_t> in)
{
    RequestOutcome result;
    const std::vector<uint32_t> w = words(in);
    const auto need = [&](size_t n) { return w.size() >= n; };
    // Reads the word without checking that it exists, so a case must call need first. An index
    // outside 0 to 7 gives null, like an empty place.
    const auto adapterArg = [&](size_t i) { return w[i] < 8 ? adapter(int(w[i])) : nullptr; };
    switch (code)
    {
    case card::simulation::restart:
        restart();
        // As after a reboot, nobody keeps a handle on the old cards.
        result.dropConnections = true;
        result.ok = true;
        break;
    case card::simulation::setInput:
    {
        if (!need(5))
            break;
        SimulatedAdapter* a = adapterArg(0);
        // The level is signed tenths of a decibel from -960 to 0: 0xFFFFFF38 is -200, or -20.0 dB.
        const auto level = static_cast<int32_t>(w[3]);
        if (a == nullptr || int(w[1]) >= a->model().sourceCount || w[2] > 2 || level < -960 || level > 0 ||
            w[4] > 200)
            break;
        InputSignal s;
        s.kind = w[2] == 0 ? SignalKind::Silence : (w[2] == 1 ? SignalKind::Tone : SignalKind::Noise);
        s.levelTenthsDb = level;
        s.movementTenthsDb = int(w[4]);
        a->setInput(int(w[1]), s);
        result.ok = true;
        break;
    }
    case card::simulation::failNext:
        if (!need(1))
            break;
        // Replaces what is left of an earlier count, so 0 cancels it.
        failNextCount = w[0];
        result.ok = true;
        break;
    case card::simulation::failControl:
        // The adapter need not be present, so a fault can be set for an index before a card takes
        // it.
        if (!need(3) || (w[0] >= 8 && w[0] != card::simulation::allAdapters) ||
            w[1] >= uint32_t(card::controlCount))
            break;
        if (w[2] != 0)
            failingControls.insert({w[0], w[1]});
        else
            failingControls.erase({w[0], w[1]});
        result.ok = true;
        break;
    case card::simulation::vanish:
        // Between 1 ms and ten minutes.
        if (!need(1) || w[0] == 0 || w[0] > 600000)
            break;
        result.vanishMs = w[0];
        result.ok = true;
        break;
    case card::simulation::storeFault:
    {
        if (!need(2) || w[1] > 2)
            break;
        SimulatedAdapter* a = adapterArg(0);
        if (a == nullptr)
            break;
        a->window().setFault(w[1] == 0 ? StoreFault::None
                                       : (w[1] == 1 ? StoreFault::Stall : StoreFault::Error));
        result.ok = true;
        break;
    }
    case card::simulation::dropout:
    {
        if (!need(3) || w[1] > 1)
            break;
        SimulatedAdapter* a = adapterArg(0);
        // Streams are stereo pairs, so a channel mode of 8 gives four of them.
        if (a == nullptr || int(w[2]) >= a->model().channelMode / 2)
            break;
        a->raiseDropout(w[1] == 1, int(w[2]));
        result.ok = true;
        break;
    }
    // Undoes injected faults only; test signals, digital inputs, streams and overrun counts stay
    // as they are.
    case card::simulation::clearFaults:
        failNextCount = 0;
        failingControls.clear();
        for (auto& a : adapters)
            if (a)
                a->window().setFault(StoreFault::None);
        result.ok = true;
        break;
    case card::simulation::setDigitalInput:
    {
        // Inputs are numbered from 1 here. A rate of 0 is allowed and stands for an input without
        // one.
        if (!need(4) || w[1] < 1 || w[1] > 8 || w[2] > 1 || w[3] > 768000)
            break;
        SimulatedAdapter* a = adapterArg(0);
        if (a == nullptr)
            break;
        a->setDigitalInput(int(w[1]), DigitalInput{w[2] != 0, w[3]});
        result.ok = true;
        break;
    }
    case card::simulation::setStream:
    {
        if (!need(4) || w[1] > 1)
            break;
        SimulatedAdapter* a = adapterArg(0);
        if (a == nullptr || int(w[2]) >= a->model().channelMode / 2)
            break;
        a->setStream(w[1] == 1, int(w[2]), w[3]);
        result.ok = true;
        break;
    }
    default:
        break;
    }
    return result;
}

} // namespace orva::sim
