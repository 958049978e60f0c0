#pragma once

// Serves the simulated machine on the device socket: many clients at once on one thread, each
// connection's requests answered in order (pipelined frames included). An oversized or malformed
// frame closes that connection only.

#include "orva/sim/SimulatedMachine.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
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

    size_t connectionCount() const { return connections.size(); }

private:
    struct Connection;

    bool openListener(std::string& error);
    void closeListener();
    void accept();
    // False when the connection must be closed.
    bool receive(Connection& c);
    bool flush(Connection& c);
    void close(size_t index);
    void dropConnections();
    void vanish(uint32_t milliseconds);

    SimulatedMachine& machine;
    std::filesystem::path path;
    int listener = -1;
    int nextClientId = 1;
    std::vector<std::unique_ptr<Connection>> connections;
    bool vanished = false;
    std::chrono::steady_clock::time_point reappearAt{};
};

} // namespace orva::sim
