#include "orva/platform/SocketDeviceFile.h"

#include "orva/platform/DeviceDirectory.h"
#include "orva/platform/DeviceWire.h"
#include "orva/platform/DeviceWireClient.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace orva::platform
{
namespace
{

// A driver that does not answer within this time is treated as gone, so the caller never hangs.
constexpr int requestTimeoutSeconds = 5;

class SocketDeviceOpener final : public DeviceOpener
{
public:
    std::unique_ptr<DeviceFile> open(const std::wstring& name) override
    {
        const auto path = devicePathForName(name);
        if (!path)
            return nullptr;
        return SocketDeviceFile::connect(*path);
    }
};

} // namespace

DeviceOpener& systemDeviceOpener()
{
    static SocketDeviceOpener opener;
    return opener;
}

std::unique_ptr<SocketDeviceFile> SocketDeviceFile::connect(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string native = path.string();
    if (native.size() >= sizeof(address.sun_path))
        return nullptr;
    std::memcpy(address.sun_path, native.c_str(), native.size() + 1);
    if (const std::string problem = deviceDirectoryProblem(path.has_parent_path() ? path.parent_path() : ".");
        !problem.empty())
    {
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "%s\n", problem.c_str());
        said = true;
        return nullptr;
    }

    UniqueFd s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!s.valid() || ::connect(s.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return nullptr;
    timeval timeout{requestTimeoutSeconds, 0};
    ::setsockopt(s.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    ::setsockopt(s.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    return std::unique_ptr<SocketDeviceFile>(new SocketDeviceFile(std::move(s)));
}

SocketDeviceFile::SocketDeviceFile(UniqueFd socket) : fd(std::move(socket)) {}

ChannelFault SocketDeviceFile::fault() const
{
    if (refused)
        return ChannelFault::Refused;
    return fd.valid() ? ChannelFault::None : ChannelFault::Broken;
}

SocketDeviceFile::~SocketDeviceFile()
{
    for (uint32_t adapter = 0; adapter < mappings.size(); ++adapter)
        releaseMapping(adapter);
    disconnect();
}

void SocketDeviceFile::disconnect()
{
    fd.reset();
    passedFds.clear();
    inboxStart = inboxEnd = 0;
}

bool SocketDeviceFile::sendAll(const uint8_t* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t sent = ::send(fd.get(), data, length, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        length -= static_cast<size_t>(sent);
    }
    return true;
}

bool SocketDeviceFile::refusalWaiting()
{
    if (inboxBase + inboxEnd != 0)
        return false; // the refusal is the first thing a refused client hears
    uint8_t header[wire::replyHeaderBytes];
    return ::recv(fd.get(), header, sizeof(header), MSG_DONTWAIT | MSG_WAITALL) == ssize_t(sizeof(header)) &&
           wire::getU32(header) == wire::statusTooManyClients;
}

bool SocketDeviceFile::fillInbox()
{
    constexpr size_t inboxBytes = 64 * 1024;
    inbox.resize(inboxBytes);
    inboxBase += inboxEnd;
    inboxStart = inboxEnd = 0;
    while (true)
    {
        iovec io{inbox.data(), inbox.size()};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        const ssize_t received = ::recvmsg(fd.get(), &message, MSG_CMSG_CLOEXEC);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return false;
        inboxEnd = static_cast<size_t>(received);
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c))
        {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
                continue;
            int passed = -1;
            std::memcpy(&passed, CMSG_DATA(c), sizeof(int));
            passedFds.push_back({UniqueFd(passed), inboxBase + inboxEnd});
        }
        // Only map replies carry descriptors; a driver that sends more does not fill our table.
        while (passedFds.size() > 4)
            passedFds.pop_front();
        return true;
    }
}

bool SocketDeviceFile::receiveExactly(uint8_t* data, size_t length)
{
    while (length > 0)
    {
        // Refilled only once used up, since a fill overwrites the inbox from its start.
        if (inboxStart == inboxEnd && !fillInbox())
            return false;
        const size_t chunk = std::min(length, inboxEnd - inboxStart);
        std::memcpy(data, inbox.data() + inboxStart, chunk);
        inboxStart += chunk;
        data += chunk;
        length -= chunk;
    }
    return true;
}

UniqueFd SocketDeviceFile::takeDescriptor(uint64_t replyStart, uint64_t replyEnd)
{
    // One that came with an earlier reply, which was not a map reply, is closed.
    UniqueFd taken;
    while (!passedFds.empty() && passedFds.front().arrivedBy <= replyEnd)
    {
        PassedDescriptor passed = std::move(passedFds.front());
        passedFds.pop_front();
        if (!taken.valid() && passed.arrivedBy > replyStart)
            taken = std::move(passed.fd);
    }
    return taken;
}

DeviceReply SocketDeviceFile::control(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out)
{
    const DeviceRequest request{code, in, out};
    return controlMany(std::span(&request, 1)).front();
}

std::vector<DeviceReply> SocketDeviceFile::controlMany(std::span<const DeviceRequest> requests)
{
    std::vector<DeviceReply> replies(requests.size());
    if (!fd.valid())
        return replies;
    const wire::ExchangeEnd end = wire::exchange(*this, requests, replies, outbox);
    if (end != wire::ExchangeEnd::Open)
    {
        refused = end == wire::ExchangeEnd::Refused;
        disconnect();
    }
    return replies;
}

bool SocketDeviceFile::finishMapReply(std::span<const uint8_t> reply, bool ok, uint64_t replyStart)
{
    const UniqueFd passedFd = takeDescriptor(replyStart, streamPosition());
    if (ok && passedFd.valid() && reply.size() >= 8)
    {
        const uint32_t adapter = wire::getU32(reply.data());
        const size_t windowBytes = wire::getU32(reply.data() + 4);
        void* address = MAP_FAILED;
        if (adapter < mappings.size() && windowBytes > 0)
            address = ::mmap(nullptr, windowBytes, PROT_READ | PROT_WRITE, MAP_SHARED, passedFd.get(), 0);
        if (address == MAP_FAILED)
            ok = false;
        else
        {
            releaseMapping(adapter);
            mappings[adapter] = {address, windowBytes};
        }
    }
    else
        ok = false;
    return ok;
}

void SocketDeviceFile::releaseMapping(uint32_t adapter)
{
    Mapping& m = mappings[adapter];
    if (m.address != nullptr)
        ::munmap(m.address, m.length);
    m = {};
}

void* SocketDeviceFile::mapAdapterMemory(uint32_t adapter)
{
    if (adapter >= mappings.size())
        return nullptr;
    uint8_t record[8]{};
    wire::putU32(record, adapter);
    if (!control(wire::mapAdapterMemoryCode, record, record).ok)
        return nullptr;
    // The address comes from the table that finishMapReply fills, not from the reply record.
    return mappings[adapter].address;
}

bool SocketDeviceFile::unmapAdapterMemory(uint32_t adapter)
{
    if (adapter >= mappings.size())
        return false;
    // Read before the release, which clears the entry.
    const bool wasMapped = mappings[adapter].address != nullptr;
    // The local mapping goes even if the driver does not answer; the result then is false.
    releaseMapping(adapter);
    uint8_t record[8]{};
    wire::putU32(record, adapter);
    const bool answered = control(wire::unmapAdapterMemoryCode, record, record).ok;
    return wasMapped && answered;
}

} // namespace orva::platform
