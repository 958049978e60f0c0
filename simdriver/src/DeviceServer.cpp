#include "orva/sim/DeviceServer.h"

#include "orva/platform/DeviceWire.h"
#include "orva/sim/ReplyQueue.h"
#include "orva/sim/RequestFrames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orva::sim
{
namespace
{

namespace wire = platform::wire;

constexpr size_t receiveChunk = 64 * 1024;
constexpr int idleTimeoutMs = 200;
constexpr int tickTimeoutMs = 1;

// Another user's process is never served; root may reach every user's cards.
bool peerAllowed(int fd)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof(peer))
        return false;
    return peer.uid == ::geteuid() || peer.uid == 0;
}

// Tells a connection that will not be served why, as the answer to whatever it asks first.
void refuse(int fd)
{
    uint8_t reply[wire::replyHeaderBytes];
    wire::putU32(reply, wire::statusTooManyClients);
    wire::putU32(reply + 4, 0);
    [[maybe_unused]] const ssize_t n = ::send(fd, reply, sizeof(reply), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
}

} // namespace

struct DeviceServer::Connection
{
    int fd = -1;
    int id = 0;
    ReceivedInput in;
    ReplyQueue out;
    bool closing = false;

    ~Connection()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

DeviceServer::DeviceServer(SimulatedMachine& m, std::filesystem::path socketPath)
    : machine(m), path(std::move(socketPath))
{
    spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

DeviceServer::~DeviceServer()
{
    connections.clear();
    if (deferred >= 0)
        ::close(deferred);
    closeListener();
    if (spareFd >= 0)
        ::close(spareFd);
}

bool DeviceServer::listen(std::string& error)
{
    return openListener(error);
}

bool DeviceServer::openListener(std::string& error)
{
    // Bound under a temporary name, closed to others, then renamed into place: the socket is never
    // reachable with the bits the umask would give it.
    const std::string native = path.string();
    const std::string binding = native + ".new";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (binding.size() >= sizeof(address.sun_path))
    {
        error = native + ": path too long for a socket";
        return false;
    }
    std::memcpy(address.sun_path, binding.c_str(), binding.size() + 1);
    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0)
    {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    ::unlink(binding.c_str());
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(binding.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener, 64) != 0 ||
        ::rename(binding.c_str(), native.c_str()) != 0)
    {
        error = native + ": " + std::strerror(errno);
        ::unlink(binding.c_str());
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
    for (bool first = true;; first = false)
    {
        int fd = deferred;
        deferred = -1;
        if (fd >= 0)
        {
            admit(fd, true);
            continue;
        }
        fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && (errno == EMFILE || errno == ENFILE) && spareFd >= 0)
        {
            // Out of descriptors: the spare one lets the waiting client hear why, instead of the
            // listener staying readable for ever.
            ::close(spareFd);
            fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd >= 0)
                refuse(fd);
            spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd >= 0)
                continue;
        }
        if (fd < 0)
            return;
        if (!peerAllowed(fd))
            ::close(fd);
        else if (!admit(fd, first))
            return;
    }
}

bool DeviceServer::admit(int fd, bool mayRefuse)
{
    if (connections.size() >= maxConnections)
    {
        // A client that came while the accept loop ran may have followed a hang-up that this
        // round has not seen yet: it is decided on the next round.
        if (!mayRefuse)
        {
            deferred = fd;
            return false;
        }
        refuse(fd);
        return true;
    }
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->id = nextClientId++;
    connections.push_back(std::move(c));
    return true;
}

void DeviceServer::closeMarked()
{
    std::erase_if(connections,
                  [this](const std::unique_ptr<Connection>& c)
                  {
                      if (c->closing)
                          machine.disconnect(c->id);
                      return c->closing;
                  });
}

bool DeviceServer::flush(Connection& c)
{
    return c.out.flush(c.fd) != ReplyQueue::Flush::Broken;
}

namespace
{

// The socket hands a register window over as a descriptor with the reply's first byte.
class SocketTransport final : public FrameTransport
{
public:
    explicit SocketTransport(int socket) : fd(socket) {}

    size_t handOver(const RegisterWindow& window, ReplyQueue& out, std::span<uint8_t> payload,
                    size_t length) override
    {
        const int copy = ::fcntl(window.descriptor(), F_DUPFD_CLOEXEC, 0);
        if (copy >= 0)
            out.passWithLast(wire::replyHeaderBytes + payload.size(), copy);
        return length;
    }

    bool relieve(ReplyQueue& out) override { return out.flush(fd) != ReplyQueue::Flush::Broken; }

private:
    int fd;
};

} // namespace

bool DeviceServer::receive(Connection& c)
{
    ReceivedInput& in = c.in;
    if (in.bytes.size() < in.used + receiveChunk)
        in.bytes.resize(in.used + receiveChunk);
    ssize_t n;
    do
        n = ::recv(c.fd, in.bytes.data() + in.used, receiveChunk, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    if (n <= 0)
        return false;
    in.used += size_t(n);

    SocketTransport transport(c.fd);
    const AnsweredFrames answered = answerFrames(machine, in, c.out, c.id, transport);
    if (!answered.keep)
        return false;
    if (answered.vanishMs != 0)
    {
        vanish(answered.vanishMs); // closes this connection too, after its answer
        return true;
    }
    if (answered.dropConnections)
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
    {
        flush(*c);
        c->closing = true;
    }
    closeMarked();
    if (deferred >= 0)
        ::close(deferred);
    deferred = -1;
    dropped = true;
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

bool DeviceServer::serveRound(int stopFd)
{
    if (vanished && std::chrono::steady_clock::now() >= reappearAt)
    {
        std::string error;
        if (openListener(error))
            vanished = false;
        else
            reappearAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    }
    pollFds.clear();
    pollFds.push_back({stopFd, POLLIN, 0});
    pollFds.push_back({listener, static_cast<short>(listener >= 0 ? POLLIN : 0), 0});
    for (const auto& c : connections)
    {
        short events = POLLIN;
        if (c->out.pending() > 0)
            events |= POLLOUT;
        pollFds.push_back({c->fd, events, 0});
    }
    int timeout = deferred >= 0 ? 0 : machine.needsTicks() ? tickTimeoutMs : idleTimeoutMs;
    if (vanished)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            reappearAt - std::chrono::steady_clock::now());
        timeout = std::clamp<int>(int(left.count()) + 1, 1, timeout);
    }
    const int ready = ::poll(pollFds.data(), pollFds.size(), timeout);
    if (ready < 0 && errno != EINTR)
        return false;
    if (pollFds[0].revents != 0)
        return false;
    machine.tick();
    if (ready <= 0 && deferred < 0)
        return true;

    // Walk the connections that were polled; new ones join on the next round. A restart or a
    // vanishing device empties the list, and the rest of this round's events are moot.
    dropped = false;
    const size_t polled = pollFds.size() - 2;
    for (size_t i = 0; i < polled && !dropped; ++i)
    {
        const short revents = pollFds[i + 2].revents;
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
        if (!ok && !dropped)
            c.closing = true;
    }
    closeMarked();
    if (listener >= 0 && ((pollFds[1].revents & POLLIN) || deferred >= 0))
        accept();
    return true;
}

void DeviceServer::run(int stopFd)
{
    while (serveRound(stopFd))
    {
    }
}

} // namespace orva::sim
