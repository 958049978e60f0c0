#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orva::platform
{

// One buffered control request: the driver reads `in` and answers at most `outCapacity` bytes.
struct DeviceRequest
{
    uint32_t code = 0;
    std::span<const uint8_t> in;
    std::span<uint8_t> out; // capacity is out.size()
};

struct DeviceReply
{
    bool ok = false;
    size_t outLength = 0;
};

// Why requests on a handle fail as a whole, so that a caller can tell a driver that refused or
// dropped it from one that answered "no".
enum class ChannelFault
{
    None,
    Broken,  // the connection broke or the driver closed it
    Refused, // the driver serves too many clients already
};

// An open handle on the driver's control device.
class DeviceFile
{
public:
    virtual ~DeviceFile() = default;

    // Sends one request and waits for its answer. A broken channel, a malformed answer or one
    // larger than `out` is a failed request; `out` is never written past its size.
    virtual DeviceReply control(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out) = 0;

    // Sends many requests before reading their answers, in order. The result holds one reply per
    // request; after a broken channel every remaining request has failed.
    virtual std::vector<DeviceReply> controlMany(std::span<const DeviceRequest> requests);

    // The adapter's register window, mapped into this process, or null. The map and unmap requests
    // travel as the driver's own records; the mapping itself is this layer's business.
    virtual void* mapAdapterMemory(uint32_t adapter) = 0;
    virtual bool unmapAdapterMemory(uint32_t adapter) = 0;

    virtual ChannelFault fault() const { return ChannelFault::None; }
};

// Opens control devices by their driver name ("\\.\O2Mixer0" and so on).
class DeviceOpener
{
public:
    virtual ~DeviceOpener() = default;
    virtual std::unique_ptr<DeviceFile> open(const std::wstring& name) = 0;
};

// The opener of this platform: the driver's device files on Windows, the simulated driver's
// sockets elsewhere.
DeviceOpener& systemDeviceOpener();

} // namespace orva::platform
