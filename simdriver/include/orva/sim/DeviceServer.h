#pragma once

// Serves the simulated machine on the device socket: many clients at once on one thread, each
// connection's requests answered in order (pipelined frames included). An oversized or malformed
// frame closes that connection only; so do replies or descriptors left unread past a bound. Only
// the same user (or root) is served, and past `maxConnections` a client is told so and closed.

#include "orva/sim/RequestFrames.h"
#include "orva/sim/SimulatedMachine.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

namespace orva::sim
{

class DeviceServer
{
public:
    DeviceServer(SimulatedMachine& machine, std::filesystem::path socketPath);
    ~DeviceServer();

    DeviceServer(const DeviceServer&) = delete;
    DeviceServer& operator=(const DeviceServer&) = delete;

    // Binds and listens; false with a message when the socket cannot be served.
    bool listen(std::string& error);

    // Serves until `stopFd` becomes readable.
    void run(int stopFd);
    // One wait for events and their handling; false once `stopFd` is readable or polling fails.
    bool serveRound(int stopFd);

    size_t connectionCount() const { return connections.size(); }

    // Enough for every program and tool of a user on every card, with a wide margin.
    static constexpr size_t maxConnections = 256;

private:
    struct Connection;

    bool openListener(std::string& error);
    void closeListener();
    void accept();
    // Serves a new connection, or refuses it past the limit; false when it waits for the next round.
    bool admit(int fd, bool mayRefuse);
    // False when the connection must be closed.
    bool receive(Connection& c);
    bool flush(Connection& c);
    void closeMarked();
    void dropConnections();
    void vanish(uint32_t milliseconds);

    SimulatedMachine& machine;
    std::filesystem::path path;
    int listener = -1;
    int spareFd = -1;     // given up to refuse a client when the descriptors run out
    int deferred = -1;    // accepted while full, decided on the next round
    bool dropped = false; // the connections were emptied during this round
    int nextClientId = 1;
    std::vector<std::unique_ptr<Connection>> connections;
    bool vanished = false;
    std::chrono::steady_clock::time_point reappearAt{};
    std::vector<pollfd> pollFds;
};

} // namespace orva::sim
