#pragma once

// The client's side of the device channel's wire format (DeviceWire.h) over any byte stream: the
// Unix socket on POSIX, the simulated driver's named pipe on Windows.

#include "orva/platform/DeviceFile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orva::platform::wire
{

// What a transport offers the exchange. Every failure of it is a broken channel.
class ClientStream
{
public:
    virtual bool sendAll(const uint8_t* data, size_t length) = 0;
    virtual bool receiveExactly(uint8_t* data, size_t length) = 0;
    // After a failed send: whether the driver's first words were its refusal of one client too many.
    virtual bool refusalWaiting() = 0;
    // Bytes received so far, so that a transport can tell what arrived within one reply.
    virtual uint64_t streamPosition() const = 0;
    // A map reply was read in full, from `replyStart` up to the stream position now: the transport
    // takes what the driver handed over with it and maps the window. Returns whether the map holds.
    virtual bool finishMapReply(std::span<const uint8_t> reply, bool ok, uint64_t replyStart) = 0;

protected:
    ~ClientStream() = default;
};

enum class ExchangeEnd
{
    Open,
    Broken,
    Refused,
};

// Sends the requests in windows small enough that neither side's buffer fills while the other
// still writes, and reads each window's replies in order. A request too large for the channel
// fails alone; after a broken channel every remaining reply stays failed. The request frames are
// put together in `frames`, which the transport keeps from one exchange to the next so that a
// steady poll allocates nothing.
ExchangeEnd exchange(ClientStream& stream, std::span<const DeviceRequest> requests,
                     std::span<DeviceReply> replies, std::vector<uint8_t>& frames);

} // namespace orva::platform::wire
