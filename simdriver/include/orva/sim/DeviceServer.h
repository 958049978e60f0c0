#pragma once

// Serves the simulated machine on the device socket: many clients at once, each connection's requests
// answered in order (pipelined frames included). The serving thread accepts the clients and shares
// them out with a few helper threads, each waiting on its own connections; most of a request is the
// kernel's socket work, which runs side by side, while the machine answers one request at a time. An
// oversized or malformed frame closes that connection only; so do replies or descriptors left unread past a
// bound. Only the same user (or root) is served. Past `maxConnections` the connection that has been
// idle longest (no request for `idleLimit`) makes room; with none idle, the new client is told so
// and closed.

#include "orva/platform/Mutex.h"
#include "orva/platform/ThreadSafety.h"
#include "orva/platform/UniqueFd.h"
#include "orva/sim/RequestFrames.h"
#include "orva/sim/SimulatedMachine.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace orva::sim
{

class DeviceServer
{
public:
    // `helperThreads` serve connections beside the serving thread (by default as many as the cores
    // warrant; none keeps every connection on the thread that runs `serveRound`).
    // `idleLimit` is how long a connection may go without a request before it may make room for a
    // new client at the limit.
    DeviceServer(SimulatedMachine& machine, std::filesystem::path socketPath,
                 size_t helperThreads = helperThreadsFor(std::thread::hardware_concurrency()),
                 std::chrono::milliseconds idleLimit = defaultIdleLimit);
    ~DeviceServer();

    DeviceServer(const DeviceServer&) = delete;
    DeviceServer& operator=(const DeviceServer&) = delete;

    // Binds and listens; false with a message when the socket cannot be served.
    bool listen(std::string& error);

    // Serves until `stopFd` becomes readable.
    void run(int stopFd);
    // One wait for events and their handling; false once `stopFd` is readable or polling fails.
    bool serveRound(int stopFd);

    // Every thread's connections; asked on the serving thread.
    size_t connectionCount() const;

    // None on a small machine, where helpers would only take turns with the serving thread.
    static size_t helperThreadsFor(unsigned cores) { return std::min<size_t>(3, cores / 4); }

    // Enough for every program and tool of a user on every card, with a wide margin.
    static constexpr size_t maxConnections = 256;
    // Far longer than any program of the suite waits between two requests of an open connection.
    static constexpr std::chrono::milliseconds defaultIdleLimit{10000};

private:
    struct Connection;
    struct Helper;
    using Connections = std::vector<std::unique_ptr<Connection>>;

    bool openListener(std::string& error);
    void closeListener();
    void accept();
    // Serves a new connection, or refuses it past the limit; false when it waits for the next round.
    bool admit(platform::UniqueFd fd, bool mayRefuse);
    // Handles what a wait found on each of `list` (polled from `polled[0]`), then closes the
    // connections that are done; returns how many it closed.
    size_t serveReady(Connections& list, const pollfd* polled);
    // False when the connection must be closed.
    bool receive(Connection& c);
    bool flush(Connection& c);
    // Closes the connections marked as closing; returns how many.
    size_t closeMarked(Connections& list);
    void serveHelper(Helper& helper);
    // Stops the helpers between two requests; their connections are then the serving thread's until
    // it releases them.
    void holdHelpers();
    void releaseHelpers();
    // Closes the helpers' connections whose clients have hung up, before the helpers have seen it.
    void closeHelpersHangUps();
    // Closes the connection of any thread that has gone longest without a request, if that is at
    // least `idleLimit`; false when none has.
    bool dropOldestIdle();
    // Carries out a restart or a vanishing device asked for by a request of any thread.
    void takeDeviceAway();
    void dropConnections();
    void vanish(uint32_t milliseconds);

    platform::Mutex machineLock;
    SimulatedMachine& machine ORVA_GUARDED_BY(machineLock);
    std::filesystem::path path;
    std::chrono::milliseconds idleLimit;
    platform::UniqueFd listener;
    platform::UniqueFd spareFd;  // given up to refuse a client when the descriptors run out
    platform::UniqueFd deferred; // accepted while full, decided on the next round
    int nextClientId = 1;
    Connections connections; // the serving thread's own
    bool vanished = false;
    std::chrono::steady_clock::time_point reappearAt{};
    std::vector<pollfd> pollFds;
    platform::UniqueFd wakeFd; // a helper asks the serving thread to take the device away
    std::vector<std::unique_ptr<Helper>> helpers;
    // Connections each thread is given in turn before the helpers share the rest.
    static constexpr size_t servedAlone = 3;
    AnsweredFrames leaving ORVA_GUARDED_BY(machineLock); // a request asked for the device to go
};

} // namespace orva::sim
