#pragma once

// The replies of one connection that the socket has not taken yet, with the descriptors that go
// out with some of them. Sent bytes are dropped from the front as the peer reads, so a reader that
// keeps up holds little however long it stays; the server bounds what a slow one may leave here.

#include "orva/platform/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace orva::sim
{

class ReplyQueue
{
public:
    ReplyQueue() = default;
    ReplyQueue(const ReplyQueue&) = delete;
    ReplyQueue& operator=(const ReplyQueue&) = delete;

    // Appends `length` bytes for a reply to fill in; the pointer is valid until the next change.
    uint8_t* append(size_t length);
    // Drops unsent bytes from the end, so that `pending()` bytes are left.
    void shrinkPending(size_t pending);
#ifndef _WIN32
    // Sends `descriptor` (taken over) with the first of the last `replyLength` bytes appended.
    void passWithLast(size_t replyLength, int descriptor);

    enum class Flush
    {
        Done,    // everything went out
        Blocked, // the socket is full; the rest waits
        Broken,  // the peer is gone
    };
    Flush flush(int socket);
#endif

    // For a transport that writes the bytes itself: what is still to go, and how much went out.
    std::span<const uint8_t> unsent() const { return std::span(bytes).subspan(sent); }
    void markSent(size_t length);

    size_t pending() const { return bytes.size() - sent; }
    size_t heldDescriptors() const { return passing.size(); }
    size_t heldBytes() const { return bytes.capacity(); }

private:
    void dropSent();

    std::vector<uint8_t> bytes; // bytes[sent, size) are still to go
    size_t sent = 0;
    // Descriptors to pass with the byte at `offset` of `bytes`.
    std::vector<std::pair<size_t, platform::UniqueFd>> passing;
};

} // namespace orva::sim
