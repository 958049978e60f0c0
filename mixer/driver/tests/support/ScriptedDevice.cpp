/*
 * Plays the mixer driver from tables held in memory. Opening a listed device number yields a
 * handle that refers back to the one ScriptedDevice, so all handles share its tables, log and
 * fault state. Requests made through a handle end in handle(), which logs the request, applies the
 * scripted failures and only then answers by request code. Tests fill the tables before or between
 * calls and afterwards read the log through sets() and the counting methods.
 */
#include "ScriptedDevice.h"

#include <algorithm>
#include <cstring>

namespace orva::testing
{

using namespace orva::card;
namespace
{

// Holds only a reference, so the ScriptedDevice must outlive every handle it has opened.
class ScriptedDeviceFile final : public platform::DeviceFile
{
public:
    explicit ScriptedDeviceFile(ScriptedDevice& d) : device(d) {}

    platform::DeviceReply control(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out) override
    {
        ++device.batches;
        return device.handle(code, in, out);
    }

    // Counts as one round trip however many requests it holds. They are handled in order, and a
    // failed one does not stop the rest, so reply i belongs to request i.
    std::vector<platform::DeviceReply> controlMany(std::span<const platform::DeviceRequest> requests) override
    {
        ++device.batches;
        std::vector<platform::DeviceReply> replies;
        for (const platform::DeviceRequest& r : requests)
            replies.push_back(device.handle(r.code, r.in, r.out));
        return replies;
    }

    // The same bytes serve as input and output; that works because handle() copies the record out
    // before it writes the reply. Unlike control(), this does not add to the batch count.
    void* mapAdapterMemory(uint32_t adapter) override
    {
        AdapterMemoryRequest r{adapter, 0};
        std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(&r), sizeof(r));
        return device.handle(IOCTL_MAP_ADAPTER_MEMORY, bytes, bytes).ok ? device.registerWindow : nullptr;
    }

    bool unmapAdapterMemory(uint32_t adapter) override
    {
        AdapterMemoryRequest r{adapter, 0};
        std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(&r), sizeof(r));
        return device.handle(IOCTL_UNMAP_ADAPTER_MEMORY, bytes, bytes).ok;
    }

    // Read from the shared device, so handles opened before the break report it too.
    platform::ChannelFault fault() const override
    {
        return device.channelBroken ? platform::ChannelFault::Broken : platform::ChannelFault::None;
    }

private:
    ScriptedDevice& device;
};

// Copies instead of casting, since a byte span promises no alignment. The caller must already have
// checked that at least a whole header is there.
ControlRequest headerOf(std::span<const uint8_t> in)
{
    ControlRequest r;
    std::memcpy(&r, in.data(), sizeof(r));
    return r;
}

ControlAddress addressOf(const ControlRequest& r)
{
    return {r.destination, r.source, r.control, r.channel};
}

} // namespace

// Adding an index again replaces its entry, and later info requests answer with the new one.
void ScriptedDevice::addAdapter(int adapter, uint16_t deviceId, uint16_t pciBus, uint32_t slot)
{
    adapters[adapter] = {deviceId, pciBus, slot};
}

// The adapter's control values are kept. Gets and sets fail while it is absent, and the values
// answer again if it is added back.
void ScriptedDevice::removeAdapter(int adapter)
{
    adapters.erase(adapter);
}

void ScriptedDevice::setValue(int adapter, const ControlAddress& address, uint32_t value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    values[key(adapter, address)] = std::move(bytes);
}

// The length need not match what is asked for later: a get pads a shorter value with zeros and
// cuts a longer one.
void ScriptedDevice::setBytes(int adapter, const ControlAddress& address, std::vector<uint8_t> bytes)
{
    values[key(adapter, address)] = std::move(bytes);
}

void ScriptedDevice::removeValue(int adapter, const ControlAddress& address)
{
    values.erase(key(adapter, address));
}

// An address without a value gives nullopt, which differs from a stored 0. Values shorter than
// four bytes are widened with zero bytes.
std::optional<uint32_t> ScriptedDevice::value(int adapter, const ControlAddress& address) const
{
    const auto it = values.find(key(adapter, address));
    if (it == values.end())
        return std::nullopt;
    uint32_t v = 0;
    std::memcpy(&v, it->second.data(), std::min<size_t>(4, it->second.size()));
    return v;
}

void ScriptedDevice::refuseSet(int adapter, const ControlAddress& address)
{
    refusedSets.insert(key(adapter, address));
}

// Decodes the log and not the value table, so sets that were refused or failed are listed as well,
// in the order sent.
std::vector<ScriptedDevice::Set> ScriptedDevice::sets() const
{
    std::vector<Set> result;
    for (const Request& r : requests)
    {
        if (r.code != IOCTL_MIXER_SET_CONTROL || r.in.size() < sizeof(SetControlRequest))
            continue;
        SetControlRequest s;
        std::memcpy(&s, r.in.data(), sizeof(s));
        result.push_back({s.header.adapter, addressOf(s.header), s.value});
    }
    return result;
}

// Counts the gets that were asked, answered or not, whatever value size they requested.
size_t ScriptedDevice::countGets(int adapter, const ControlAddress& address) const
{
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                             [&](const Request& r)
                                             {
                                                 if (r.code != IOCTL_MIXER_GET_CONTROL ||
                                                     r.in.size() < sizeof(ControlRequest))
                                                     return false;
                                                 const ControlRequest h = headerOf(r.in);
                                                 return h.adapter == adapter && addressOf(h) == address;
                                             }));
}

size_t ScriptedDevice::countRequests(uint32_t code) const
{
    return static_cast<size_t>(
        std::count_if(requests.begin(), requests.end(), [&](const Request& r) { return r.code == code; }));
}

std::unique_ptr<platform::DeviceFile> ScriptedDevice::open(const std::wstring& name)
{
    // Logged before the checks, so failed attempts show up as well.
    openAttempts.push_back(name);
    static const std::wstring prefix = L"\\\\.\\O2Mixer";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return nullptr;
    // What follows the prefix must begin with a number, as std::stoi throws otherwise.
    const int n = std::stoi(name.substr(prefix.size()));
    if (!presentDevices.contains(n))
        return nullptr;
    return std::make_unique<ScriptedDeviceFile>(*this);
}

platform::DeviceReply ScriptedDevice::handle(uint32_t code, std::span<const uint8_t> in,
                                             std::span<uint8_t> out)
{
    // Comes before every way to fail, so the log also holds refused, malformed and unknown
    // requests.
    requests.push_back({code, {in.begin(), in.end()}, out.size()});
    // With a count of 2 the first two requests find 2 and 1 and are answered; the third finds 0,
    // breaks the channel and fails itself. The flag stays set, so it no longer matters that the
    // counter wraps round after that.
    if (requestsBeforeBreak && (*requestsBeforeBreak)-- == 0)
        channelBroken = true;
    if (failEverything || channelBroken)
        return {};

    switch (code)
    {
    case IOCTL_ADAPTER_INFO:
    {
        if (in.size() != sizeof(AdapterInfo) || out.size() < sizeof(AdapterInfo))
            return {};
        AdapterInfo info;
        std::memcpy(&info, in.data(), sizeof(info));
        const auto it = adapters.find(static_cast<int>(info.adapter));
        if (it == adapters.end())
            return {};
        info.deviceId = it->second.deviceId;
        info.pciBus = it->second.pciBus;
        info.slot = it->second.slot;
        std::memcpy(out.data(), &info, sizeof(info));
        return {true, sizeof(info)};
    }
    case IOCTL_MIXER_GET_CONTROL:
    {
        if (in.size() < sizeof(ControlRequest))
            return {};
        const ControlRequest h = headerOf(in);
        // A get carries its header plus h.size value bytes, and the output must hold as much: a
        // 4-byte value takes 20 bytes each way.
        if (in.size() != sizeof(ControlRequest) + h.size || out.size() < in.size() ||
            !adapters.contains(h.adapter))
            return {};
        const auto it = values.find(key(h.adapter, addressOf(h)));
        if (it == values.end())
            return {};
        // The reply repeats the request header. The value area is cleared first, so a 4-byte value
        // read with a size of 1184 is followed by 1180 zero bytes.
        std::memcpy(out.data(), in.data(), sizeof(ControlRequest));
        std::memset(out.data() + sizeof(ControlRequest), 0, h.size);
        std::memcpy(out.data() + sizeof(ControlRequest), it->second.data(),
                    std::min<size_t>(h.size, it->second.size()));
        return {true, in.size()};
    }
    case IOCTL_MIXER_SET_CONTROL:
    {
        if (in.size() != sizeof(SetControlRequest))
            return {};
        SetControlRequest s;
        std::memcpy(&s, in.data(), sizeof(s));
        const Key k = key(s.header.adapter, addressOf(s.header));
        // The address needs no value beforehand: a set to a new one succeeds and, with
        // setsUpdateValues on, makes it readable.
        if (!adapters.contains(s.header.adapter) || refusedSets.contains(k))
            return {};
        if (setsUpdateValues)
            setValue(s.header.adapter, addressOf(s.header), s.value);
        return {true, 0};
    }
    case IOCTL_MAP_ADAPTER_MEMORY:
    case IOCTL_UNMAP_ADAPTER_MEMORY:
    {
        if (in.size() != sizeof(AdapterMemoryRequest) || out.size() < sizeof(AdapterMemoryRequest))
            return {};
        AdapterMemoryRequest r;
        std::memcpy(&r, in.data(), sizeof(r));
        // A missing window refuses only the map; an unmap needs just the adapter.
        if (!adapters.contains(static_cast<int>(r.adapter)) ||
            (code == IOCTL_MAP_ADAPTER_MEMORY && registerWindow == nullptr))
            return {};
        // Only marks the record as mapped. The pointer a caller receives is registerWindow,
        // returned by mapAdapterMemory().
        r.address = code == IOCTL_MAP_ADAPTER_MEMORY ? 1 : 0;
        std::memcpy(out.data(), &r, sizeof(r));
        return {true, sizeof(r)};
    }
    default:
        return {};
    }
}

} // namespace orva::testing
