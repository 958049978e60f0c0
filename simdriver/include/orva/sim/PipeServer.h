#pragma once

// Serves the simulated machine on Windows on a byte-mode named pipe (`\\.\pipe\O2Mixer0`), the
// socket server's counterpart: one thread, overlapped reads and writes whose completions run between
// its waits, each connection's frames answered in order with the shared request handling. Only the
// user who runs it may open the pipe, never from another machine; past `maxConnections` a client is
// told so and closed.

#include "orva/sim/SimulatedMachine.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orva::sim
{

class PipeServer
{
public:
    PipeServer(SimulatedMachine& machine, std::wstring pipeName);
    ~PipeServer();

    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

    // Creates the pipe's first instance; false with a message when another process has the name.
    bool listen(std::string& error);

    // Serves until `stopEvent` (a Win32 event handle) is set.
    void run(void* stopEvent);
    // One wait for events and their handling; false once `stopEvent` is set or waiting fails.
    bool serveRound(void* stopEvent);

    size_t connectionCount() const;

    static constexpr size_t maxConnections = 256;

private:
    struct Connection;
    friend struct PipeCompletions;

    bool openListener(std::string& error);
    void closeListener();
    void accept();
    void admit(void* pipe);
    void startRead(Connection& c);
    void startWrite(Connection& c);
    void received(Connection& c, unsigned long error, unsigned long bytes);
    void sent(Connection& c, unsigned long error, unsigned long bytes);
    void close(Connection& c);
    void closeMarked();
    void dropConnections();
    void vanish(uint32_t milliseconds);

    SimulatedMachine& machine;
    std::wstring name;
    void* security = nullptr; // the owner-only security descriptor of every instance
    void* listener = nullptr; // the instance waiting for a client
    void* connectEvent = nullptr;
    struct Waiting;
    std::unique_ptr<Waiting> waiting; // the listener's overlapped connect
    int nextClientId = 1;
    std::vector<std::unique_ptr<Connection>> connections;
    bool vanished = false;
    std::chrono::steady_clock::time_point reappearAt{};
};

} // namespace orva::sim
