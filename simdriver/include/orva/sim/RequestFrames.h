#pragma once

// The request handling every transport of the simulated driver shares: the whole frames a
// connection has sent are answered in order into its reply queue, one moment of the machine's clock
// for the batch. The transport hands the register window over its own way and sends the replies.

#include "orva/sim/RegisterWindow.h"
#include "orva/sim/ReplyQueue.h"
#include "orva/sim/SimulatedMachine.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orva::sim
{

// Far above what a client's pipelined window leaves unread (48 KiB).
inline constexpr size_t maxPendingReplyBytes = 256 * 1024;
// One register window per adapter, with margin.
inline constexpr size_t maxHeldDescriptors = 16;

class FrameTransport
{
public:
    // The reply being answered carries the adapter's register window: `payload` is its whole
    // capacity, of which `length` bytes are filled. Returns the payload's length to send.
    virtual size_t handOver(const RegisterWindow& window, ReplyQueue& out, std::span<uint8_t> payload,
                            size_t length) = 0;
    // The replies passed their bound: sends what the peer takes; false when the connection must go.
    virtual bool relieve(ReplyQueue& out) = 0;

protected:
    ~FrameTransport() = default;
};

struct ReceivedInput
{
    std::vector<uint8_t> bytes; // received bytes are bytes[0, used)
    size_t used = 0;
};

struct AnsweredFrames
{
    bool keep = true;             // false: a malformed frame, or a client that does not read
    uint32_t vanishMs = 0;        // the device should vanish for this long
    bool dropConnections = false; // every client loses the device
};

// Answers the whole frames at the front of `input` and removes them; an incomplete frame stays.
AnsweredFrames answerFrames(SimulatedMachine& machine, ReceivedInput& input, ReplyQueue& out, int client,
                            FrameTransport& transport);

} // namespace orva::sim
