#include "orva/sim/DeviceServer.h"

#include "orva/platform/DeviceWire.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orva::sim
{
namespace
{

namespace wire = platform::wire;

constexpr size_t maxConnections = 512;
// A client that stops reading its replies is not read from until it catches up.
constexpr size_t maxPendingReplyBytes = 4 * 1024 * 1024;
constexpr size_t receiveChunk = 64 * 1024;
constexpr int idleTimeoutMs = 200;
constexpr int tickTimeoutMs = 1;

} // namespace

struct DeviceServer::Connection
{
    int fd = -1;
    int id = 0;
    std::vector<uint8_t> in; // received bytes are in.data()[0, inUsed)
    size_t inUsed = 0;
    std::vector<uint8_t> out;
    size_t outSent = 0;
    // Descriptors to pass with the reply byte at `offset` of `out` (owned duplicates).
    std::vector<std::pair<size_t, int>> passing;

    ~Connection()
    {
        for (auto& [offset, passed] : passing)
            ::close(passed);
        if (fd >= 0)
            ::close(fd);
    }
    size_t pending() const { return out.size() - outSent; }
};

DeviceServer::DeviceServer(SimulatedMachine& m, std::filesystem::path socketPath)
    : machine(m), path(std::move(socketPath))
{
}

DeviceServer::~DeviceServer()
{
    connections.clear();
    closeListener();
}

bool DeviceServer::listen(std::string& error)
{
    return openListener(error);
}

bool DeviceServer::openListener(std::string& error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string native = path.string();
    if (native.size() >= sizeof(address.sun_path))
    {
        error = native + ": path too long for a socket";
        return false;
    }
    std::memcpy(address.sun_path, native.c_str(), native.size() + 1);
    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0)
    {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    ::unlink(native.c_str());
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 64) != 0)
    {
        error = native + ": " + std::strerror(errno);
        ::close(listener);
        listener = -1;
        return false;
    }
    return true;
}

void DeviceServer::closeListener()
{
    if (listener < 0)
        return;
    ::close(listener);
    listener = -1;
    ::unlink(path.c_str());
}

void DeviceServer::accept()
{
    for (;;)
    {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        if (connections.size() >= maxConnections)
        {
            ::close(fd);
            continue;
        }
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->id = nextClientId++;
        connections.push_back(std::move(c));
    }
}

void DeviceServer::close(size_t index)
{
    machine.disconnect(connections[index]->id);
    connections.erase(connections.begin() + static_cast<ptrdiff_t>(index));
}

bool DeviceServer::flush(Connection& c)
{
    while (c.pending() > 0)
    {
        size_t end = c.out.size();
        int passed = -1;
        if (!c.passing.empty())
        {
            if (c.passing.front().first == c.outSent)
            {
                passed = c.passing.front().second;
                if (c.passing.size() > 1)
                    end = c.passing[1].first;
            }
            else
                end = c.passing.front().first;
        }
        ssize_t sent;
        if (passed >= 0)
        {
            iovec io{c.out.data() + c.outSent, end - c.outSent};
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
            sent = ::sendmsg(c.fd, &message, MSG_NOSIGNAL);
            if (sent > 0)
            {
                ::close(passed);
                c.passing.erase(c.passing.begin());
            }
        }
        else
            sent = ::send(c.fd, c.out.data() + c.outSent, end - c.outSent, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (sent <= 0)
            return false;
        c.outSent += size_t(sent);
    }
    c.out.clear();
    c.outSent = 0;
    return true;
}

bool DeviceServer::receive(Connection& c)
{
    if (c.in.size() < c.inUsed + receiveChunk)
        c.in.resize(c.inUsed + receiveChunk);
    ssize_t n;
    do
        n = ::recv(c.fd, c.in.data() + c.inUsed, receiveChunk, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    if (n <= 0)
        return false;
    c.inUsed += size_t(n);

    // One moment for the whole batch: pipelined requests see the card as of their arrival.
    const uint64_t nowNs = machine.now();
    size_t at = 0;
    uint32_t vanishMs = 0;
    bool drop = false;
    while (c.inUsed - at >= wire::requestHeaderBytes)
    {
        const uint8_t* h = c.in.data() + at;
        const uint32_t code = wire::getU32(h);
        const uint32_t inLength = wire::getU32(h + 4);
        const uint32_t outCapacity = wire::getU32(h + 8);
        if (inLength > wire::maxFrameBytes || outCapacity > wire::maxFrameBytes)
            return false;
        if (c.inUsed - at < wire::requestHeaderBytes + inLength)
            break;
        const size_t replyAt = c.out.size();
        c.out.resize(replyAt + wire::replyHeaderBytes + outCapacity);
        const RequestOutcome r = machine.handle(
            code, std::span(h + wire::requestHeaderBytes, inLength),
            std::span(c.out.data() + replyAt + wire::replyHeaderBytes, outCapacity), c.id, nowNs);
        const size_t length = r.ok ? std::min<size_t>(r.outLength, outCapacity) : 0;
        wire::putU32(c.out.data() + replyAt, r.ok ? wire::statusSuccess : wire::statusFailure);
        wire::putU32(c.out.data() + replyAt + 4, static_cast<uint32_t>(length));
        c.out.resize(replyAt + wire::replyHeaderBytes + length);
        if (r.ok && r.passFd >= 0)
        {
            const int copy = ::fcntl(r.passFd, F_DUPFD_CLOEXEC, 0);
            if (copy >= 0)
                c.passing.emplace_back(replyAt, copy);
        }
        if (r.vanishMs != 0)
            vanishMs = r.vanishMs;
        drop = drop || r.dropConnections;
        at += wire::requestHeaderBytes + inLength;
    }
    // Keep the start of an incomplete frame at the front.
    if (at > 0)
    {
        std::memmove(c.in.data(), c.in.data() + at, c.inUsed - at);
        c.inUsed -= at;
    }
    if (vanishMs != 0)
    {
        vanish(vanishMs); // closes this connection too, after its answer
        return true;
    }
    if (drop)
    {
        dropConnections(); // this one too, after its answer
        return true;
    }
    return flush(c);
}

void DeviceServer::dropConnections()
{
    // The answers already queued go out as far as the sockets take them.
    for (auto& c : connections)
        flush(*c);
    while (!connections.empty())
        close(connections.size() - 1);
}

void DeviceServer::vanish(uint32_t milliseconds)
{
    // The device is gone before anyone hears the answer to the request that asked for it; the
    // answers go out as far as the sockets take them.
    closeListener();
    dropConnections();
    vanished = true;
    reappearAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

void DeviceServer::run(int stopFd)
{
    std::vector<pollfd> fds;
    for (;;)
    {
        if (vanished && std::chrono::steady_clock::now() >= reappearAt)
        {
            std::string error;
            if (openListener(error))
                vanished = false;
            else
                reappearAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        }
        fds.clear();
        fds.push_back({stopFd, POLLIN, 0});
        fds.push_back({listener, static_cast<short>(listener >= 0 ? POLLIN : 0), 0});
        for (const auto& c : connections)
        {
            short events = c->pending() < maxPendingReplyBytes ? POLLIN : 0;
            if (c->pending() > 0)
                events |= POLLOUT;
            fds.push_back({c->fd, events, 0});
        }
        int timeout = machine.needsTicks() ? tickTimeoutMs : idleTimeoutMs;
        if (vanished)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                reappearAt - std::chrono::steady_clock::now());
            timeout = std::clamp<int>(int(left.count()) + 1, 1, timeout);
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno != EINTR)
            return;
        if (fds[0].revents != 0)
            return;
        machine.tick();
        if (ready <= 0)
            continue;

        // Walk the connections that were polled; new ones join on the next round.
        const size_t polled = fds.size() - 2;
        std::vector<int> toClose;
        for (size_t i = 0; i < polled && i < connections.size(); ++i)
        {
            const short revents = fds[i + 2].revents;
            if (revents == 0)
                continue;
            Connection& c = *connections[i];
            bool ok = true;
            if (revents & POLLOUT)
                ok = flush(c);
            if (ok && (revents & POLLIN))
                ok = receive(c);
            else if (revents & (POLLHUP | POLLERR | POLLNVAL))
                ok = false;
            if (vanished)
                break; // every connection is gone already
            if (!ok)
                toClose.push_back(int(i));
        }
        if (!vanished)
            for (auto it = toClose.rbegin(); it != toClose.rend(); ++it)
                close(size_t(*it));
        if (!vanished && listener >= 0 && (fds[1].revents & POLLIN))
            accept();
    }
}

} // namespace orva::sim
