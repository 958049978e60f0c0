/*
 * Buffers replies for one socket and sends them without blocking, each passed descriptor
 * travelling with the first byte of its reply. Replies are appended at full capacity, cut to their
 * real length by shrinkPending, and then sent by flush or counted off by markSent. The bytes
 * before sent have already gone out, and dropSent reclaims them now and then.
 */
#include "orva/sim/ReplyQueue.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#ifndef _WIN32
#include <sys/socket.h>
#endif

namespace orva::sim
{
namespace
{

// Sent bytes are dropped from the front once this many have gone out, or when nothing is left.
constexpr size_t compactAfterBytes = 64 * 1024;
// A buffer that grew for a burst is given back once it drains.
constexpr size_t keptCapacityBytes = 256 * 1024;

} // namespace

// The returned pointer is good only until the buffer next grows or is compacted, so the reply must
// be filled in before that.
uint8_t* ReplyQueue::append(size_t length)
{
    const size_t at = bytes.size();
    bytes.resize(at + length);
    return bytes.data() + at;
}

// Cuts from the end, so it can trim only the newest reply: with 100 bytes reserved and 20 used,
// the caller passes pending() less 80.
void ReplyQueue::shrinkPending(size_t left)
{
    if (left < pending())
        bytes.resize(sent + left);
}

void ReplyQueue::markSent(size_t length)
{
    sent += std::min(length, pending());
    dropSent();
}

#ifndef _WIN32
// Call it while the reply is still the last one in the buffer, with its length as it stands there:
// 500 bytes held and a length of 120 put the descriptor at offset 380.
void ReplyQueue::passWithLast(size_t replyLength, int descriptor)
{
    passing.emplace_back(bytes.size() - replyLength, platform::UniqueFd(descriptor));
}

ReplyQueue::Flush ReplyQueue::flush(int socket)
{
    Flush result = Flush::Done;
    while (pending() > 0)
    {
        // Each send stops where the next descriptor is due. With sent at 0 and a descriptor at
        // 380, bytes 0 to 379 go out plainly, and the next round sends from 380 with the
        // descriptor attached.
        size_t end = bytes.size();
        int passed = -1;
        if (!passing.empty())
        {
            if (passing.front().first == sent)
            {
                passed = passing.front().second.get();
                if (passing.size() > 1)
                    end = passing[1].first;
            }
            else
                end = passing.front().first;
        }
        ssize_t n;
        if (passed >= 0)
        {
            iovec io{bytes.data() + sent, end - sent};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
            msghdr message{};
            message.msg_iov = &io;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof(control);
            cmsghdr* cm = CMSG_FIRSTHDR(&message);
            cm->cmsg_level = SOL_SOCKET;
            cm->cmsg_type = SCM_RIGHTS;
            cm->cmsg_len = CMSG_LEN(sizeof(int));
            std::memcpy(CMSG_DATA(cm), &passed, sizeof(int));
            n = ::sendmsg(socket, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
            // Even a partial send has delivered the descriptor, so it is dropped here and the rest
            // of the reply follows as plain bytes.
            if (n > 0)
                passing.erase(passing.begin());
        }
        else
            n = ::send(socket, bytes.data() + sent, end - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            result = Flush::Blocked;
            break;
        }
        if (n <= 0)
            return Flush::Broken;
        sent += size_t(n);
    }
    dropSent();
    return result;
}

#endif

void ReplyQueue::dropSent()
{
    if (sent == bytes.size())
    {
        bytes.clear();
        sent = 0;
        if (bytes.capacity() > keptCapacityBytes)
            bytes.shrink_to_fit();
        return;
    }
    // Waiting for a large sent part avoids moving the remainder after every short send. With 70000
    // of 100000 bytes sent, 30000 move to the front and a descriptor at 80000 moves to 10000.
    if (sent < compactAfterBytes)
        return;
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(sent));
    for (auto& [offset, descriptor] : passing)
        offset -= sent;
    sent = 0;
}

} // namespace orva::sim
