// orva-bench-echo SOCKET: the floor the simulated driver is measured against. A process that serves
// the device socket with the driver's system calls (poll over every connection, recv, send) and
// answers each request frame with its own bytes, so replies are as long as the driver's.

#include "orva/platform/DeviceWire.h"
#include "orva/platform/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace wire = orva::platform::wire;

// One client's socket with its bytes in flight: in holds the inUsed bytes received but not yet
// answered, out the replies gathered by the current serve call, empty again when that call returns
// true.
struct Connection
{
    orva::platform::UniqueFd fd;
    // Fixed in size, so a request with its header must fit in 64 KiB.
    std::vector<uint8_t> in = std::vector<uint8_t>(64 * 1024);
    size_t inUsed = 0;
    std::vector<uint8_t> out;
};

// Answers every whole frame received; false when the connection is done.
bool serve(Connection& c)
{
    // Appends behind the partial frame that an earlier call may have left.
    const ssize_t n = ::recv(c.fd.get(), c.in.data() + c.inUsed, c.in.size() - c.inUsed, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    if (n <= 0)
        return false;
    c.inUsed += size_t(n);
    size_t at = 0;
    while (c.inUsed - at >= wire::requestHeaderBytes)
    {
        const uint32_t inLength = wire::getU32(c.in.data() + at + 4);
        if (inLength > wire::maxFrameBytes)
            return false;
        // The rest of this frame has yet to arrive: its start stays in the buffer and a later call
        // parses it again from the header.
        if (c.inUsed - at < wire::requestHeaderBytes + inLength)
            break;
        // Replies to all whole frames of one receive gather in out, so pipelined requests are
        // answered together.
        const size_t replyAt = c.out.size();
        c.out.resize(replyAt + wire::replyHeaderBytes + inLength);
        wire::putU32(c.out.data() + replyAt, wire::statusSuccess);
        wire::putU32(c.out.data() + replyAt + 4, inLength);
        std::memcpy(c.out.data() + replyAt + wire::replyHeaderBytes,
                    c.in.data() + at + wire::requestHeaderBytes, inLength);
        at += wire::requestHeaderBytes + inLength;
    }
    // Moves the unanswered tail to the front; the ranges can overlap, hence memmove. With 100
    // bytes used and 80 answered, 20 remain at offset 0.
    std::memmove(c.in.data(), c.in.data() + at, c.inUsed - at);
    c.inUsed -= at;
    size_t sent = 0;
    while (sent < c.out.size())
    {
        const ssize_t s = ::send(c.fd.get(), c.out.data() + sent, c.out.size() - sent, MSG_NOSIGNAL);
        if (s < 0 && errno == EINTR)
            continue;
        if (s <= 0)
            return false;
        sent += size_t(s);
    }
    c.out.clear();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: orva-bench-echo SOCKET\n");
        return 2;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", argv[1]);
    // Non-blocking, so that the accept loop below ends with -1 once no client is waiting.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ::unlink(argv[1]);
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 64) != 0)
    {
        std::perror("orva-bench-echo");
        return 1;
    }
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<pollfd> fds;
    for (;;)
    {
        fds.clear();
        // The listener takes slot 0 and connection i slot i + 1; the list is rebuilt each round
        // because connections come and go.
        fds.push_back({listener, POLLIN, 0});
        for (const auto& c : connections)
            fds.push_back({c->fd.get(), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR)
            return 1;
        // Backwards, so that an erase shifts only connections already visited and the rest still
        // match their slots. It runs before the accepts, whose new connections have no entry in
        // fds yet.
        for (size_t i = connections.size(); i-- > 0;)
            if (fds[i + 1].revents != 0 && !serve(*connections[i]))
                connections.erase(connections.begin() + ptrdiff_t(i));
        if (fds[0].revents & POLLIN)
            for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
            {
                auto c = std::make_unique<Connection>();
                c->fd.reset(fd);
                connections.push_back(std::move(c));
            }
    }
}
