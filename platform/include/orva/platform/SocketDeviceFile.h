#pragma once

#include "orva/platform/DeviceFile.h"
#include "orva/platform/DeviceWireClient.h"
#include "orva/platform/UniqueFd.h"

#include <array>
#include <deque>
#include <filesystem>
#include <vector>

namespace orva::platform
{

// The device file on POSIX: a Unix-socket client of the simulated driver's wire format.
class SocketDeviceFile final : public DeviceFile, private wire::ClientStream
{
public:
    // Connects to the socket at `path`; null when nothing listens there, or when its folder is not
    // the user's own (said once on standard error).
    static std::unique_ptr<SocketDeviceFile> connect(const std::filesystem::path& path);
    ~SocketDeviceFile() override;

    SocketDeviceFile(const SocketDeviceFile&) = delete;
    SocketDeviceFile& operator=(const SocketDeviceFile&) = delete;

    DeviceReply control(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out) override;
    std::vector<DeviceReply> controlMany(std::span<const DeviceRequest> requests) override;
    void* mapAdapterMemory(uint32_t adapter) override;
    bool unmapAdapterMemory(uint32_t adapter) override;

    bool isConnected() const { return fd.valid(); }
    ChannelFault fault() const override;

private:
    explicit SocketDeviceFile(UniqueFd socket);

    struct Mapping
    {
        void* address = nullptr;
        size_t length = 0;
    };

    bool sendAll(const uint8_t* data, size_t length) override;
    // Whether the first thing the driver sent is its refusal of one client too many.
    bool refusalWaiting() override;
    // Replies are read in large chunks into the inbox and taken from there, so a window of
    // pipelined replies costs a few reads instead of two per reply. A read stops right after the
    // bytes a descriptor came with, so each passed descriptor is kept with the stream position
    // where its read ended, and a map reply takes the one that arrived within its own bytes.
    bool fillInbox();
    bool receiveExactly(uint8_t* data, size_t length) override;
    uint64_t streamPosition() const override { return inboxBase + inboxStart; }
    bool finishMapReply(std::span<const uint8_t> reply, bool ok, uint64_t replyStart) override;
    UniqueFd takeDescriptor(uint64_t replyStart, uint64_t replyEnd);
    void disconnect();
    void releaseMapping(uint32_t adapter);

    UniqueFd fd;
    bool refused = false;
    std::array<Mapping, 8> mappings{};
    std::vector<uint8_t> outbox;
    std::vector<uint8_t> inbox;
    uint64_t inboxBase = 0; // stream position of inbox[0]
    size_t inboxStart = 0;
    size_t inboxEnd = 0;
    struct PassedDescriptor
    {
        UniqueFd fd;
        uint64_t arrivedBy = 0; // stream position at the end of the read that brought it
    };
    std::deque<PassedDescriptor> passedFds;
};

} // namespace orva::platform
