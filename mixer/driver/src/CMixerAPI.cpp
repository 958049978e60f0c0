/*
 * Turns mixer calls into fixed-layout requests on one driver handle, and the replies into 0 or 1
 * results. Open() has to find a control device first, since without a handle no request is sent. A
 * control request starts with a ControlRequest header, and a read gets its value back behind that
 * header in the same buffer. Single calls wait for their own reply, while the batch calls hand all
 * their records to controlMany and match replies by index. The device id and the OLink module id
 * are cached per adapter for the life of the object.
 */
#include "orva/driver/CMixerAPI.h"

#include "orva/driver/AdapterCatalogue.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <utility>

namespace orva
{

using namespace orva::card;
namespace
{

// Guards the cache arrays against a bad index and the cast in makeRequest, where adapter -1 would
// become 65535.
bool validAdapter(int adapter)
{
    return adapter >= 0 && adapter < maxAdapters;
}

// The size counts the value bytes behind the header that a read wants back. Writes pass 0,
// although their value follows the header too.
ControlRequest makeRequest(int adapter, const ControlAddress& a, uint32_t size)
{
    ControlRequest r;
    r.adapter = static_cast<uint16_t>(adapter);
    r.destination = a.destination;
    r.source = a.source;
    r.control = a.control;
    r.channel = a.channel;
    r.size = size;
    return r;
}

template <typename Record> std::span<const uint8_t> bytesOf(const Record& r)
{
    return {reinterpret_cast<const uint8_t*>(&r), sizeof(r)};
}

// The view borrows the record, so the record must stay in place until the driver call returns.
// This overload gives a writable view for replies; the const one serves input only.
template <typename Record> std::span<uint8_t> bytesOf(Record& r)
{
    return {reinterpret_cast<uint8_t*>(&r), sizeof(r)};
}

} // namespace

CMixerAPI::CMixerAPI(platform::DeviceOpener& deviceOpener) : opener(deviceOpener) {}

CMixerAPI::~CMixerAPI() = default;

int CMixerAPI::Open()
{
    for (int n = 0; n < 8; ++n)
    {
        wchar_t name[32];
        std::swprintf(name, 32, L"\\\\.\\O2Mixer%d", n);
        // Each try replaces the handle, so a repeated Open() drops the earlier one, and eight
        // failures leave the object closed.
        device = opener.open(name);
        if (device)
            return 0;
    }
    return 1;
}

bool CMixerAPI::adapterInfo(int adapter, AdapterInfo& info)
{
    if (!device || !validAdapter(adapter))
        return false;
    info = {};
    info.adapter = static_cast<uint32_t>(adapter);
    // The reply goes into a separate record, so a failed or short one cannot leave half an answer
    // in info.
    AdapterInfo answer = info;
    const platform::DeviceReply reply = device->control(IOCTL_ADAPTER_INFO, bytesOf(info), bytesOf(answer));
    if (!reply.ok || reply.outLength < sizeof(answer))
        return false;
    info = answer;
    return true;
}

uint16_t CMixerAPI::GetDeviceID(int adapter)
{
    if (!validAdapter(adapter))
        return 0;
    if (deviceIdCache[adapter] != 0)
        return deviceIdCache[adapter];
    AdapterInfo info;
    if (!adapterInfo(adapter, info))
        return 0;
    // A failed request stores nothing, so the next call asks again and can still find an adapter
    // that answers late.
    deviceIdCache[adapter] = info.deviceId;
    return info.deviceId;
}

uint16_t CMixerAPI::GetOLinkDeviceID(int adapter)
{
    if (!validAdapter(adapter))
        return 0;
    if (olinkDeviceCache[adapter] != 0)
        return olinkDeviceCache[adapter];
    uint32_t id = 0;
    if (GetControl(adapter, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), id) != 0)
        return 0;
    // The id is cut to 16 bits before it is returned, so the first call and the later cached ones
    // agree.
    olinkDeviceCache[adapter] = static_cast<uint16_t>(id);
    return olinkDeviceCache[adapter];
}

int CMixerAPI::GetControl(int adapter, uint16_t destination, uint16_t source, uint16_t control,
                          uint16_t channel, void* value, uint32_t size)
{
    // Clears four bytes at most: a smaller buffer is left alone, and a larger one keeps its old
    // contents behind them. Callers with larger blocks must clear those themselves, as
    // GetSharedControls does.
    const auto fail = [&]
    {
        if (value != nullptr && size >= 4)
            std::memset(value, 0, 4);
        return 1;
    };
    // The size limit must be checked before the copy, because the stack buffer has room for the
    // header and maxControlValueBytes only.
    if (!device || !validAdapter(adapter) || value == nullptr || size > maxControlValueBytes)
        return fail();

    // One buffer carries the header and the value both ways, as the driver expects.
    uint8_t buffer[sizeof(ControlRequest) + maxControlValueBytes];
    const ControlRequest request = makeRequest(adapter, {destination, source, control, channel}, size);
    std::memcpy(buffer, &request, sizeof(request));
    // The value area goes to the driver as input too, so it is zeroed rather than sent with
    // leftover stack bytes. Only the part in use is cleared.
    std::memset(buffer + sizeof(request), 0, size);
    const std::span<uint8_t> io(buffer, sizeof(request) + size);
    const platform::DeviceReply reply = device->control(IOCTL_MIXER_GET_CONTROL, io, io);
    // A reply counts only when it covers the header and the whole value. A 4-byte control needs 20
    // bytes back, and a shorter reply fails even if the driver reports success.
    if (!reply.ok || reply.outLength < io.size())
        return fail();
    std::memcpy(value, buffer + sizeof(request), size);
    return 0;
}

int CMixerAPI::SetControl(int adapter, uint16_t destination, uint16_t source, uint16_t control,
                          uint16_t channel, uint32_t value)
{
    if (!device || !validAdapter(adapter))
        return 1;
    SetControlRequest request;
    request.header = makeRequest(adapter, {destination, source, control, channel}, 0);
    request.value = value;
    // A write has no output, so the driver's ok flag alone decides the result.
    return device->control(IOCTL_MIXER_SET_CONTROL, bytesOf(request), {}).ok ? 0 : 1;
}

int CMixerAPI::GetControl(int adapter, const ControlAddress& a, uint32_t& value)
{
    return GetControl(adapter, a.destination, a.source, a.control, a.channel, &value, sizeof(value));
}

int CMixerAPI::SetControl(int adapter, const ControlAddress& a, uint32_t value)
{
    return SetControl(adapter, a.destination, a.source, a.control, a.channel, value);
}

uint32_t CMixerAPI::GetValue(int adapter, const ControlAddress& address)
{
    uint32_t value = 0;
    GetControl(adapter, address, value);
    return value;
}

std::vector<int> CMixerAPI::GetControls(int adapter, std::span<const ControlAddress> addresses,
                                        std::span<uint32_t> values)
{
    // Results start as failed and values as 0, so the early return and each bad reply need no
    // further handling.
    std::vector<int> results(addresses.size(), 1);
    std::fill(values.begin(), values.end(), 0u);
    // A values span that is too short rejects the whole batch before anything is sent; a longer
    // one is allowed, and its extra entries become 0.
    if (!device || !validAdapter(adapter) || values.size() < addresses.size())
        return results;

    struct GetRecord
    {
        ControlRequest header;
        uint32_t value;
    };
    // The driver sees this struct as raw bytes, so the value must follow the 16-byte header
    // without padding, as in the single read.
    static_assert(sizeof(GetRecord) == 20);
    // The records get their full size up front because the requests point into them. Growing the
    // vector later would move them and leave those spans dangling.
    std::vector<GetRecord> records(addresses.size());
    std::vector<platform::DeviceRequest> requests(addresses.size());
    for (size_t i = 0; i < addresses.size(); ++i)
    {
        records[i] = {makeRequest(adapter, addresses[i], 4), 0};
        const std::span<uint8_t> io = bytesOf(records[i]);
        requests[i] = {IOCTL_MIXER_GET_CONTROL, io, io};
    }
    // The loop below relies on one reply per request, in the order sent.
    const std::vector<platform::DeviceReply> replies = device->controlMany(requests);
    for (size_t i = 0; i < addresses.size(); ++i)
    {
        // Each reply is judged alone, so one failed address does not spoil its neighbours.
        if (replies[i].ok && replies[i].outLength >= sizeof(GetRecord))
        {
            values[i] = records[i].value;
            results[i] = 0;
        }
    }
    return results;
}

std::vector<int> CMixerAPI::SetControls(int adapter, std::span<const ControlWrite> writes)
{
    std::vector<int> results(writes.size(), 1);
    if (!device || !validAdapter(adapter))
        return results;
    std::vector<SetControlRequest> records(writes.size());
    std::vector<platform::DeviceRequest> requests(writes.size());
    for (size_t i = 0; i < writes.size(); ++i)
    {
        records[i].header = makeRequest(adapter, writes[i].address, 0);
        records[i].value = writes[i].value;
        // as_const selects the read-only view, since a write record is input and its output span
        // is empty.
        requests[i] = {IOCTL_MIXER_SET_CONTROL, bytesOf(std::as_const(records[i])), {}};
    }
    const std::vector<platform::DeviceReply> replies = device->controlMany(requests);
    for (size_t i = 0; i < writes.size(); ++i)
        results[i] = replies[i].ok ? 0 : 1;
    return results;
}

int CMixerAPI::GetSharedControls(int adapter, bool slow, SharedControlsBlock& block)
{
    const uint16_t control = slow ? CONTROL_SLOW_SHARED_CONTROLS : CONTROL_FAST_SHARED_CONTROLS;
    const int result = GetControl(adapter, LINE_ADAPTER, LINE_NO_SOURCE, control, 0, block.data(),
                                  static_cast<uint32_t>(SharedControlsBlock::size()));
    // GetControl zeroes only the first four bytes on failure, so the rest of the block would keep
    // values from an earlier read.
    if (result != 0)
        block.clear();
    return result;
}

CMixerAPI::TickResults CMixerAPI::GetControlAndSharedControls(int adapter, const ControlAddress& address,
                                                              uint32_t& value, bool slow,
                                                              SharedControlsBlock& block)
{
    TickResults results;
    value = 0;
    // Without a usable channel both results keep their initial 1, and the caller gets a zero value
    // and a cleared block.
    if (!device || !validAdapter(adapter))
    {
        block.clear();
        return results;
    }
    struct WordRecord
    {
        ControlRequest header;
        uint32_t value;
    };
    WordRecord word{makeRequest(adapter, address, 4), 0};
    constexpr auto blockSize = static_cast<uint32_t>(SharedControlsBlock::size());
    // Holds the header and the block in one buffer, the same layout that GetControl sends for a
    // single block read.
    std::array<uint8_t, sizeof(ControlRequest) + blockSize> blockRecord{};
    const ControlRequest blockRequest = makeRequest(
        adapter, adapterControl(slow ? CONTROL_SLOW_SHARED_CONTROLS : CONTROL_FAST_SHARED_CONTROLS),
        blockSize);
    std::memcpy(blockRecord.data(), &blockRequest, sizeof(blockRequest));
    const platform::DeviceRequest requests[] = {{IOCTL_MIXER_GET_CONTROL, bytesOf(word), bytesOf(word)},
                                                {IOCTL_MIXER_GET_CONTROL, blockRecord, blockRecord}};
    const std::vector<platform::DeviceReply> replies = device->controlMany(requests);
    // The two replies are checked separately: the control can succeed while the block fails, and
    // the other way round.
    if (replies[0].ok && replies[0].outLength >= sizeof(WordRecord))
    {
        value = word.value;
        results.value = 0;
    }
    if (replies[1].ok && replies[1].outLength >= blockRecord.size())
    {
        std::memcpy(block.data(), blockRecord.data() + sizeof(ControlRequest), blockSize);
        results.block = 0;
    }
    else
        block.clear();
    return results;
}

// Asks the driver each time instead of using the cached id, so it fails when the adapter no longer
// answers. The number shown is one higher than the index, and a name too long for the capacity is
// cut but still returns 0.
int CMixerAPI::GetAdapterName(int adapter, char* text, size_t capacity)
{
    AdapterInfo info;
    if (text == nullptr || capacity == 0 || !adapterInfo(adapter, info))
        return 1;
    std::snprintf(text, capacity, "%d: %s", adapter + 1, GetModelName(info.deviceId));
    return 0;
}

// Both buffers must hold adapterTextCapacity characters, because no size is passed in. On failure
// neither is written.
int CMixerAPI::GetAdapterLocation(int adapter, char* name, char* location)
{
    AdapterInfo info;
    if (name == nullptr || location == nullptr || !adapterInfo(adapter, info))
        return 1;
    std::snprintf(name, adapterTextCapacity, "%s", GetModelName(info.deviceId));
    // Slot 0 means there is no slot number to show, so the PCI bus is named instead.
    if (info.slot != 0)
        std::snprintf(location, adapterTextCapacity, "Slot %lu", static_cast<unsigned long>(info.slot));
    else
        std::snprintf(location, adapterTextCapacity, "Bus %d", static_cast<int>(info.pciBus));
    return 0;
}

// Returns nullptr without asking the driver when the channel is closed or the index is out of
// range.
void* CMixerAPI::MapAdapterMemory(int adapter)
{
    if (!device || !validAdapter(adapter))
        return nullptr;
    return device->mapAdapterMemory(static_cast<uint32_t>(adapter));
}

bool CMixerAPI::UnmapAdapterMemory(int adapter)
{
    if (!device || !validAdapter(adapter))
        return false;
    return device->unmapAdapterMemory(static_cast<uint32_t>(adapter));
}

} // namespace orva
