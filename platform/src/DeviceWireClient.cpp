/*
 * Runs a batch of device requests over a byte stream without a round trip for each one. exchange()
 * packs frames into a window, sends the window in one go, then reads its replies into the callers'
 * buffers before it builds the next. Replies are matched to requests by order alone, so each one
 * must be consumed to its last byte or the stream given up.
 */
#include "orva/platform/DeviceWireClient.h"

#include "orva/platform/DeviceWire.h"

#include <algorithm>
#include <cstring>

namespace orva::platform::wire
{
namespace
{

// Limits request bytes and expected reply bytes separately. No reply is read until the whole
// window is sent, so this bounds what can pile up unread.
constexpr size_t pipelineWindowBytes = 48 * 1024;
constexpr size_t pipelineWindowRequests = 1024;

bool discard(ClientStream& stream, size_t length)
{
    uint8_t sink[4096];
    while (length > 0)
    {
        const size_t chunk = std::min(length, sizeof(sink));
        if (!stream.receiveExactly(sink, chunk))
            return false;
        length -= chunk;
    }
    return true;
}

} // namespace

ExchangeEnd exchange(ClientStream& stream, std::span<const DeviceRequest> requests,
                     std::span<DeviceReply> replies, std::vector<uint8_t>& frames)
{
    size_t next = 0;
    while (next < requests.size())
    {
        frames.clear();
        size_t end = next;
        size_t replyBytes = 0;
        while (end < requests.size() && end - next < pipelineWindowRequests)
        {
            const DeviceRequest& r = requests[end];
            const size_t frameBytes = requestHeaderBytes + r.in.size();
            const size_t answerBytes = replyHeaderBytes + r.out.size();
            // The first request of a window is exempt, so one larger than the window still goes
            // out, alone, instead of being skipped below.
            if (end > next && (frames.size() + frameBytes > pipelineWindowBytes ||
                               replyBytes + answerBytes > pipelineWindowBytes))
                break;
            // An oversized request ends the window. Those gathered before it are exchanged first;
            // then it heads an empty window and its reply stays as the caller set it.
            if (r.in.size() > maxFrameBytes || r.out.size() > maxFrameBytes)
                break;
            const size_t at = frames.size();
            frames.resize(at + frameBytes);
            putU32(&frames[at], r.code);
            putU32(&frames[at + 4], static_cast<uint32_t>(r.in.size()));
            putU32(&frames[at + 8], static_cast<uint32_t>(r.out.size()));
            if (!r.in.empty())
                std::memcpy(&frames[at + requestHeaderBytes], r.in.data(), r.in.size());
            replyBytes += answerBytes;
            ++end;
        }
        if (end == next)
        {
            ++next; // fails on its own; the channel stays usable
            continue;
        }
        if (!stream.sendAll(frames.data(), frames.size()))
            // A driver that serves too many clients says so and closes at once, maybe before the
            // request went out: its answer is still there to read.
            return stream.refusalWaiting() ? ExchangeEnd::Refused : ExchangeEnd::Broken;
        for (; next < end; ++next)
        {
            const DeviceRequest& r = requests[next];
            uint8_t header[replyHeaderBytes];
            // Taken before the header is read, so that finishMapReply() can tell which passed
            // descriptor arrived within this reply's bytes.
            const uint64_t replyStart = stream.streamPosition();
            if (!stream.receiveExactly(header, sizeof(header)))
                return ExchangeEnd::Broken;
            const uint32_t status = getU32(header);
            const uint32_t length = getU32(header + 4);
            if (status == statusTooManyClients)
                return ExchangeEnd::Refused;
            if (length > maxFrameBytes)
                return ExchangeEnd::Broken;
            // A failed reply may still carry bytes: they are read to stay in step, but its length
            // is reported as 0.
            bool ok = status == statusSuccess;
            if (length > r.out.size())
            {
                // The answer does not fit the caller's buffer: fail it, keep the stream in step.
                ok = false;
                if (!discard(stream, length))
                    return ExchangeEnd::Broken;
            }
            else if (length > 0 && !stream.receiveExactly(r.out.data(), length))
                return ExchangeEnd::Broken;
            if (r.code == mapAdapterMemoryCode)
                ok = stream.finishMapReply(r.out.first(ok ? length : 0), ok, replyStart);
            replies[next] = {ok, ok ? length : 0};
        }
    }
    return ExchangeEnd::Open;
}

} // namespace orva::platform::wire
