#include "orva/sim/DeviceServer.h"

#include "orva/platform/DeviceWire.h"
#include "orva/sim/ReplyQueue.h"
#include "orva/sim/RequestFrames.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orva::sim
{
namespace
{

namespace wire = platform::wire;
using platform::MutexLock;
using platform::UniqueFd;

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
void refuse(UniqueFd fd)
{
    uint8_t reply[wire::replyHeaderBytes];
    wire::putU32(reply, wire::statusTooManyClients);
    wire::putU32(reply + 4, 0);
    [[maybe_unused]] const ssize_t n = ::send(fd.get(), reply, sizeof(reply), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void signal(int eventFd)
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(eventFd, &one, sizeof(one));
}

void drain(int eventFd)
{
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(eventFd, &count, sizeof(count));
}

pollfd pollFor(int fd, bool repliesPending)
{
    return {fd, static_cast<short>(repliesPending ? POLLIN | POLLOUT : POLLIN), 0};
}

} // namespace

struct DeviceServer::Connection
{
    UniqueFd fd;
    int id = 0;
    ReceivedInput in;
    ReplyQueue out;
    bool closing = false;
    // Replies left unread do not count: a client that stopped reading is as idle as a silent one.
    std::chrono::steady_clock::time_point lastRequest = std::chrono::steady_clock::now();
};

// A helper thread and the connections it waits on. While the serving thread holds it, the helper
// waits between two requests and its connections are the serving thread's.
struct DeviceServer::Helper
{
    UniqueFd wakeFd{eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)};
    platform::Mutex lock;
    std::condition_variable changed;
    Connections arrived ORVA_GUARDED_BY(lock); // accepted for this helper, not yet waited on
    bool holdAsked ORVA_GUARDED_BY(lock) = false;
    bool held ORVA_GUARDED_BY(lock) = false;
    bool stopAsked ORVA_GUARDED_BY(lock) = false;
    // The helper's own, and the serving thread's while it holds the helper.
    Connections connections;
    std::atomic<size_t> load{0}; // connections given to this helper and not yet closed
    std::vector<pollfd> pollFds;
    std::thread thread;
};

DeviceServer::DeviceServer(SimulatedMachine& m, std::filesystem::path socketPath, size_t helperThreads,
                           std::chrono::milliseconds idle)
    : machine(m), path(std::move(socketPath)), idleLimit(idle)
{
    spareFd.reset(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    wakeFd.reset(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    for (size_t i = 0; i < helperThreads && wakeFd.valid(); ++i)
    {
        auto h = std::make_unique<Helper>();
        if (!h->wakeFd.valid())
            break;
        Helper& helper = *h;
        helpers.push_back(std::move(h));
        helper.thread = std::thread([this, &helper] { serveHelper(helper); });
    }
}

DeviceServer::~DeviceServer()
{
    for (auto& h : helpers)
    {
        {
            const MutexLock lock(h->lock);
            h->stopAsked = true;
        }
        h->changed.notify_all();
        signal(h->wakeFd.get());
        h->thread.join();
    }
    helpers.clear();
    connections.clear();
    wakeFd.reset();
    deferred.reset();
    closeListener();
    spareFd.reset();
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
    listener.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener.valid())
    {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    ::unlink(binding.c_str());
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(binding.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener.get(), 64) != 0 ||
        ::rename(binding.c_str(), native.c_str()) != 0)
    {
        error = native + ": " + std::strerror(errno);
        ::unlink(binding.c_str());
        listener.reset();
        return false;
    }
    return true;
}

void DeviceServer::closeListener()
{
    if (!listener.valid())
        return;
    listener.reset();
    ::unlink(path.c_str());
}

void DeviceServer::accept()
{
    for (bool first = true;; first = false)
    {
        if (deferred.valid())
        {
            admit(std::move(deferred), true);
            continue;
        }
        UniqueFd fd(::accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd.valid() && (errno == EMFILE || errno == ENFILE) && spareFd.valid())
        {
            // Out of descriptors: the spare one lets the waiting client hear why, instead of the
            // listener staying readable for ever.
            spareFd.reset();
            UniqueFd refused(::accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            const bool accepted = refused.valid();
            if (accepted)
                refuse(std::move(refused));
            spareFd.reset(::open("/dev/null", O_RDONLY | O_CLOEXEC));
            if (accepted)
                continue;
        }
        if (!fd.valid())
            return;
        if (peerAllowed(fd.get()) && !admit(std::move(fd), first))
            return;
    }
}

size_t DeviceServer::connectionCount() const
{
    size_t count = connections.size();
    for (const auto& h : helpers)
        count += h->load.load();
    return count;
}

void DeviceServer::closeHelpersHangUps()
{
    holdHelpers();
    for (auto& h : helpers)
    {
        h->pollFds.clear();
        for (const auto& c : h->connections)
            h->pollFds.push_back({c->fd.get(), 0, 0});
        if (::poll(h->pollFds.data(), h->pollFds.size(), 0) > 0)
            for (size_t i = 0; i < h->connections.size(); ++i)
                if (h->pollFds[i].revents & (POLLHUP | POLLERR))
                    h->connections[i]->closing = true;
        h->load -= closeMarked(h->connections);
    }
    releaseHelpers();
}

bool DeviceServer::dropOldestIdle()
{
    holdHelpers();
    const auto idleSince = std::chrono::steady_clock::now() - idleLimit;
    Connection* oldest = nullptr;
    Helper* owner = nullptr;
    const auto consider = [&](Connections& list, Helper* helper)
    {
        for (const auto& c : list)
            if (!c->closing && c->lastRequest <= idleSince &&
                (oldest == nullptr || c->lastRequest < oldest->lastRequest))
            {
                oldest = c.get();
                owner = helper;
            }
    };
    consider(connections, nullptr);
    for (auto& h : helpers)
        consider(h->connections, h.get());
    if (oldest != nullptr)
    {
        oldest->closing = true;
        if (owner == nullptr)
            closeMarked(connections);
        else
            owner->load -= closeMarked(owner->connections);
    }
    releaseHelpers();
    return oldest != nullptr;
}

bool DeviceServer::admit(UniqueFd fd, bool mayRefuse)
{
    // A client may follow a hang-up that a helper has not seen yet.
    if (connectionCount() >= maxConnections && !helpers.empty())
        closeHelpersHangUps();
    if (connectionCount() >= maxConnections)
    {
        // A client that came while the accept loop ran may have followed a hang-up that this
        // round has not seen yet: it is decided on the next round.
        if (!mayRefuse)
        {
            deferred = std::move(fd);
            return false;
        }
        // A stuck program's idle connections never lock out the mixer.
        if (!dropOldestIdle())
        {
            refuse(std::move(fd));
            return true;
        }
    }
    auto c = std::make_unique<Connection>();
    c->fd = std::move(fd);
    c->id = nextClientId++;
    // A thread with a few clients is often awake when the next request comes, and one with a
    // single client sleeps between its requests: the threads take `servedAlone` clients each in
    // turn, the serving thread first, and past that a client goes to the helper with the fewest.
    Helper* h = nullptr;
    if (connections.size() >= servedAlone)
    {
        const auto fewer = [](const std::unique_ptr<Helper>& a, const std::unique_ptr<Helper>& b)
        { return a->load.load() < b->load.load(); };
        const auto open = std::find_if(helpers.begin(), helpers.end(),
                                       [](const std::unique_ptr<Helper>& helper)
                                       { return helper->load.load() < servedAlone; });
        const auto chosen =
            open != helpers.end() ? open : std::min_element(helpers.begin(), helpers.end(), fewer);
        if (chosen != helpers.end())
            h = chosen->get();
    }
    if (h == nullptr)
    {
        connections.push_back(std::move(c));
        return true;
    }
    ++h->load;
    {
        const MutexLock lock(h->lock);
        h->arrived.push_back(std::move(c));
    }
    signal(h->wakeFd.get());
    return true;
}

size_t DeviceServer::closeMarked(Connections& list)
{
    return std::erase_if(list,
                         [this](const std::unique_ptr<Connection>& c)
                         {
                             if (!c->closing)
                                 return false;
                             const MutexLock lock(machineLock);
                             machine.disconnect(c->id);
                             return true;
                         });
}

bool DeviceServer::flush(Connection& c)
{
    return c.out.flush(c.fd.get()) != ReplyQueue::Flush::Broken;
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
        n = ::recv(c.fd.get(), in.bytes.data() + in.used, receiveChunk, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    if (n <= 0)
        return false;
    in.used += size_t(n);
    c.lastRequest = std::chrono::steady_clock::now();

    SocketTransport transport(c.fd.get());
    AnsweredFrames answered;
    {
        const MutexLock lock(machineLock);
        // Once a request has taken the device away, nothing more is answered: this connection goes
        // with everyone's.
        if (leaving.vanishMs != 0 || leaving.dropConnections)
            return true;
        answered = answerFrames(machine, in, c.out, c.id, transport);
        if (answered.vanishMs != 0 || answered.dropConnections)
            leaving = answered;
    }
    if (!answered.keep)
        return false;
    if (answered.vanishMs != 0 || answered.dropConnections)
    {
        signal(wakeFd.get()); // the serving thread does it; the answer goes out with everyone's
        return true;
    }
    return flush(c);
}

size_t DeviceServer::serveReady(Connections& list, const pollfd* polled)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        const short revents = polled[i].revents;
        if (revents == 0)
            continue;
        Connection& c = *list[i];
        bool ok = true;
        if (revents & POLLOUT)
            ok = flush(c);
        if (ok && (revents & POLLIN))
            ok = receive(c);
        else if (revents & (POLLHUP | POLLERR | POLLNVAL))
            ok = false;
        if (!ok)
            c.closing = true;
    }
    return closeMarked(list);
}

void DeviceServer::serveHelper(Helper& h)
{
    for (;;)
    {
        {
            MutexLock lock(h.lock);
            if (h.holdAsked && !h.stopAsked)
            {
                h.held = true;
                h.changed.notify_all();
                while (h.holdAsked && !h.stopAsked)
                    lock.wait(h.changed);
                h.held = false;
            }
            if (h.stopAsked)
                return;
            for (auto& c : h.arrived)
                h.connections.push_back(std::move(c));
            h.arrived.clear();
        }
        const size_t polled = h.connections.size();
        h.pollFds.clear();
        for (const auto& c : h.connections)
            h.pollFds.push_back(pollFor(c->fd.get(), c->out.pending() > 0));
        h.pollFds.push_back({h.wakeFd.get(), POLLIN, 0});
        if (::poll(h.pollFds.data(), h.pollFds.size(), -1) <= 0)
            continue;
        if (h.pollFds[polled].revents != 0)
            drain(h.wakeFd.get());
        {
            // As on the serving thread, the register windows catch up before requests are answered.
            const MutexLock lock(machineLock);
            machine.tick();
        }
        h.load -= serveReady(h.connections, h.pollFds.data());
    }
}

void DeviceServer::holdHelpers()
{
    for (auto& h : helpers)
    {
        {
            const MutexLock lock(h->lock);
            h->holdAsked = true;
        }
        signal(h->wakeFd.get());
    }
    for (auto& h : helpers)
    {
        MutexLock lock(h->lock);
        while (!h->held)
            lock.wait(h->changed);
    }
}

void DeviceServer::releaseHelpers()
{
    for (auto& h : helpers)
    {
        {
            const MutexLock lock(h->lock);
            h->holdAsked = false;
        }
        h->changed.notify_all();
    }
}

void DeviceServer::takeDeviceAway()
{
    AnsweredFrames asked;
    {
        const MutexLock lock(machineLock);
        asked = leaving;
    }
    if (asked.vanishMs == 0 && !asked.dropConnections)
        return;
    holdHelpers();
    if (asked.vanishMs != 0)
        vanish(asked.vanishMs);
    else
        dropConnections();
    {
        const MutexLock lock(machineLock);
        leaving = {};
    }
    drain(wakeFd.get()); // what the helpers said is done
    releaseHelpers();
}

void DeviceServer::dropConnections()
{
    // The answers already queued go out as far as the sockets take them; the helpers are held.
    const auto drop = [this](Connections& list)
    {
        for (auto& c : list)
        {
            flush(*c);
            c->closing = true;
        }
        return closeMarked(list);
    };
    drop(connections);
    for (auto& h : helpers)
    {
        Connections arrived;
        {
            const MutexLock lock(h->lock);
            arrived.swap(h->arrived);
        }
        h->load -= drop(h->connections) + drop(arrived);
    }
    deferred.reset();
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
    pollFds.push_back({listener.get(), static_cast<short>(listener.valid() ? POLLIN : 0), 0});
    pollFds.push_back({wakeFd.get(), POLLIN, 0});
    for (const auto& c : connections)
        pollFds.push_back(pollFor(c->fd.get(), c->out.pending() > 0));
    bool ticking;
    {
        const MutexLock lock(machineLock);
        ticking = machine.needsTicks();
    }
    int timeout = deferred.valid() ? 0 : ticking ? tickTimeoutMs : idleTimeoutMs;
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
    {
        const MutexLock lock(machineLock);
        machine.tick();
    }
    if (ready <= 0 && !deferred.valid())
        return true;
    if (pollFds[2].revents != 0)
        drain(wakeFd.get());

    // The connections that were polled are served; new ones join on the next round. A restart or
    // a vanishing device asked for meanwhile, here or by a helper, then empties every list.
    serveReady(connections, pollFds.data() + 3);
    takeDeviceAway();
    if (listener.valid() && ((pollFds[1].revents & POLLIN) || deferred.valid()))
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
