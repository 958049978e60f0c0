/*
 * Provides TCP connections over IPv4 whose connecting, sending and receiving are bounded by a time
 * limit. connectTcp() starts the sockets library, resolves the host, makes the socket non-blocking
 * and connects; the resulting object then owns both the socket and its share of the library.
 * Because the socket stays non-blocking, each transfer first waits in select() and then retries if
 * the socket was not ready after all.
 */
#ifdef _WIN32

#include "orva/platform/TcpConnection.h"

#include <algorithm>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace orva::platform
{
namespace
{

// Windows sockets started for as long as the object lives; every user holds its own start, so the
// library is ended by the last of them.
class SocketsStarted
{
public:
    SocketsStarted()
    {
        // Windows counts successful starts, and each needs its own WSACleanup; a failed start must
        // not be matched by one.
        WSADATA data{};
        started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~SocketsStarted()
    {
        if (started)
            WSACleanup();
    }
    SocketsStarted(const SocketsStarted&) = delete;
    SocketsStarted& operator=(const SocketsStarted&) = delete;
    bool ok() const { return started; }

private:
    bool started = false;
};

enum class Readiness
{
    Read,
    Write
};

// Whether the socket becomes ready within the time limit (false on time-out or error).
bool waitFor(SOCKET s, Readiness readiness, std::chrono::milliseconds limit)
{
    // Windows reports a failed connect in the exception set, not the write set; without it a
    // refused connection would wait out the full limit.
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(s, &ready);
    FD_SET(s, &failed);
    timeval wait{};
    // 2500 ms becomes 2 s and 500 * 1000 = 500000 microseconds.
    wait.tv_sec = long(limit.count() / 1000);
    wait.tv_usec = long(limit.count() % 1000) * 1000;
    const int r = readiness == Readiness::Read ? select(0, &ready, nullptr, &failed, &wait)
                                               : select(0, nullptr, &ready, &failed, &wait);
    // A positive count may come from the exception set alone, so the ready set is tested too.
    return r > 0 && FD_ISSET(s, &ready);
}

class Win32TcpConnection : public TcpConnection
{
public:
    Win32TcpConnection(std::unique_ptr<SocketsStarted> sockets, SOCKET s, std::chrono::milliseconds limit)
        : sockets(std::move(sockets)), socket(s), timeLimit(limit)
    {
    }
    // The body runs before the members are destroyed, so the socket is closed while the library is
    // still started.
    ~Win32TcpConnection() override { closesocket(socket); }
    Win32TcpConnection(const Win32TcpConnection&) = delete;
    Win32TcpConnection& operator=(const Win32TcpConnection&) = delete;

    // Returns the bytes sent, which are fewer than length if a wait or send fails midway, or -1 if
    // nothing went out. The limit applies to each wait, not to the whole transfer.
    long send(const char* data, size_t length) override
    {
        size_t sent = 0;
        while (sent < length)
        {
            if (!waitFor(socket, Readiness::Write, timeLimit))
                return sent > 0 ? long(sent) : -1;
            // Winsock takes an int length; 1 GiB fits, and the loop sends the rest.
            const size_t chunk = std::min<size_t>(length - sent, 1u << 30);
            const int n = ::send(socket, data + sent, int(chunk), 0);
            if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
                continue;
            if (n <= 0)
                return sent > 0 ? long(sent) : -1;
            sent += size_t(n);
        }
        return long(sent);
    }

    // Returns what one read delivers, possibly less than capacity; 0 means the peer closed the
    // connection, -1 an error or time-out.
    long receive(char* data, size_t capacity) override
    {
        const int size = int(std::min<size_t>(capacity, 1u << 30));
        for (;;)
        {
            if (!waitFor(socket, Readiness::Read, timeLimit))
                return -1;
            const int n = ::recv(socket, data, size, 0);
            if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
                continue;
            return n == SOCKET_ERROR ? -1 : long(n);
        }
    }

private:
    std::unique_ptr<SocketsStarted> sockets;
    SOCKET socket;
    std::chrono::milliseconds timeLimit;
};

// A dotted address is parsed without a name lookup; for a name, the first IPv4 result is used.
bool resolve(const std::string& host, in_addr& address)
{
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    // Copied out before the list that holds it is freed.
    address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

// A non-blocking connect: the attempt ends when the socket becomes writable (connected) or reports
// its failure, or when the time limit passes.
bool connectWithin(SOCKET s, const sockaddr_in& address, std::chrono::milliseconds limit)
{
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return true;
    // This error is the normal answer of a non-blocking connect still in progress; any other is
    // final.
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        return false;
    if (!waitFor(s, Readiness::Write, limit))
        return false;
    // Being writable does not settle it; the socket's pending error tells whether the connect
    // worked.
    int error = 0;
    int size = sizeof(error);
    return getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 && error == 0;
}

} // namespace

std::unique_ptr<TcpConnection> connectTcp(const std::string& host, unsigned port,
                                          std::chrono::milliseconds timeLimit)
{
    // Checked before the narrowing to 16 bits, where 65537 would become port 1.
    if (port == 0 || port > 65535)
        return nullptr;
    // Must come before resolve(), which already needs the sockets library.
    auto sockets = std::make_unique<SocketsStarted>();
    if (!sockets->ok())
        return nullptr;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(u_short(port));
    if (!resolve(host, address.sin_addr))
        return nullptr;
    const SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET)
        return nullptr;
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0 || !connectWithin(s, address, timeLimit))
    {
        // No connection object owns the socket yet, so it is closed here, before sockets ends the
        // library on return.
        closesocket(s);
        return nullptr;
    }
    return std::make_unique<Win32TcpConnection>(std::move(sockets), s, timeLimit);
}

std::string localHostName()
{
    // Held just for this call, so the function works without an open connection.
    SocketsStarted sockets;
    char name[257] = {};
    if (!sockets.ok() || gethostname(name, sizeof(name) - 1) != 0)
        return "localhost";
    return name;
}

} // namespace orva::platform

#endif
