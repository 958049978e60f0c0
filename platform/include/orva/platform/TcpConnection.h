#pragma once

// One outgoing TCP connection with a time limit on every call, so that a server that stalls can
// never hang the caller.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace orva::platform
{

class TcpConnection
{
public:
    virtual ~TcpConnection() = default;
    // Bytes sent (all of them unless the peer is gone), or 0 or less on failure or time-out.
    virtual long send(const char* data, size_t length) = 0;
    // Bytes received (at most capacity), 0 when the peer closed, less than 0 on failure or time-out.
    virtual long receive(char* data, size_t capacity) = 0;
};

// Resolves the host ("255.255.255.255" and dotted addresses are taken literally) and connects within
// the time limit; null on any failure.
std::unique_ptr<TcpConnection> connectTcp(const std::string& host, unsigned port,
                                          std::chrono::milliseconds timeLimit);

// This machine's host name, as it introduces itself to servers.
std::string localHostName();

} // namespace orva::platform
