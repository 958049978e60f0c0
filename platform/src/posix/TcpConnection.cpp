#include "orva/platform/TcpConnection.h"

#include "orva/platform/UniqueFd.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orva::platform
{
namespace
{

class PosixTcpConnection : public TcpConnection
{
public:
    PosixTcpConnection(UniqueFd socket, std::chrono::milliseconds limit)
        : fd(std::move(socket)), timeLimit(limit)
    {
    }

    long send(const char* data, size_t length) override
    {
        size_t sent = 0;
        while (sent < length)
        {
            if (!waitFor(POLLOUT))
                return sent > 0 ? long(sent) : -1;
            const ssize_t n = ::send(fd.get(), data + sent, length - sent, MSG_NOSIGNAL);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0)
                return sent > 0 ? long(sent) : -1;
            sent += size_t(n);
        }
        return long(sent);
    }

    long receive(char* data, size_t capacity) override
    {
        for (;;)
        {
            if (!waitFor(POLLIN))
                return -1;
            const ssize_t n = ::recv(fd.get(), data, capacity, 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            return long(n);
        }
    }

private:
    bool waitFor(short events)
    {
        pollfd p{fd.get(), events, 0};
        for (;;)
        {
            const int r = ::poll(&p, 1, int(timeLimit.count()));
            if (r < 0 && errno == EINTR)
                continue;
            return r > 0;
        }
    }

    UniqueFd fd;
    std::chrono::milliseconds timeLimit;
};

bool connectWithin(int fd, const sockaddr* address, socklen_t length, std::chrono::milliseconds limit)
{
    if (::connect(fd, address, length) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, int(limit.count())) <= 0)
        return false;
    int error = 0;
    socklen_t size = sizeof(error);
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

} // namespace

std::unique_ptr<TcpConnection> connectTcp(const std::string& host, unsigned port,
                                          std::chrono::milliseconds timeLimit)
{
    if (port == 0 || port > 65535)
        return nullptr;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
    {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
            return nullptr;
        address.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
        ::freeaddrinfo(found);
    }
    UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.valid() ||
        !connectWithin(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address), timeLimit))
        return nullptr;
    return std::make_unique<PosixTcpConnection>(std::move(socket), timeLimit);
}

std::string localHostName()
{
    char name[257] = {};
    if (::gethostname(name, sizeof(name) - 1) != 0)
        return "localhost";
    return name;
}

} // namespace orva::platform
