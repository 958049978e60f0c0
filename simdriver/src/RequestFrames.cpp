#include "orva/sim/RequestFrames.h"

#include "orva/platform/DeviceWire.h"

#include <algorithm>
#include <cstring>

namespace orva::sim
{

namespace wire = platform::wire;

AnsweredFrames answerFrames(SimulatedMachine& machine, ReceivedInput& input, ReplyQueue& out, int client,
                            FrameTransport& transport)
{
    AnsweredFrames result;
    // One moment for the whole batch: pipelined requests see the card as of their arrival.
    const uint64_t nowNs = machine.now();
    const auto overBound = [&out]
    { return out.pending() > maxPendingReplyBytes || out.heldDescriptors() > maxHeldDescriptors; };
    size_t at = 0;
    while (input.used - at >= wire::requestHeaderBytes)
    {
        const uint8_t* h = input.bytes.data() + at;
        const uint32_t code = wire::getU32(h);
        const uint32_t inLength = wire::getU32(h + 4);
        const uint32_t outCapacity = wire::getU32(h + 8);
        if (inLength > wire::maxFrameBytes || outCapacity > wire::maxFrameBytes)
            return {false};
        if (input.used - at < wire::requestHeaderBytes + inLength)
            break;
        uint8_t* reply = out.append(wire::replyHeaderBytes + outCapacity);
        const std::span payload(reply + wire::replyHeaderBytes, outCapacity);
        const RequestOutcome r =
            machine.handle(code, std::span(h + wire::requestHeaderBytes, inLength), payload, client, nowNs);
        size_t length = r.ok ? std::min<size_t>(r.outLength, outCapacity) : 0;
        if (r.ok && r.window != nullptr)
            length = transport.handOver(*r.window, out, payload, length);
        wire::putU32(reply, r.ok ? wire::statusSuccess : wire::statusFailure);
        wire::putU32(reply + 4, static_cast<uint32_t>(length));
        out.shrinkPending(out.pending() - outCapacity + length);
        if (r.vanishMs != 0)
            result.vanishMs = r.vanishMs;
        result.dropConnections = result.dropConnections || r.dropConnections;
        at += wire::requestHeaderBytes + inLength;
        // A client that does not read what it asked for loses its connection before it costs the
        // others their service.
        if (overBound() && (!transport.relieve(out) || overBound()))
            return {false};
    }
    // Keep the start of an incomplete frame at the front.
    if (at > 0)
    {
        std::memmove(input.bytes.data(), input.bytes.data() + at, input.used - at);
        input.used -= at;
    }
    return result;
}

} // namespace orva::sim
