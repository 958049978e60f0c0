#pragma once

#include "orva/platform/DeviceFile.h"

#include <array>
#include <deque>
#include <filesystem>
#include <vector>

namespace orva::platform
{

// The device file on POSIX: a Unix-socket client of the simulated driver's wire format.
class SocketDeviceFile final : public DeviceFile
{
public:
    // Connects to the socket at `path`; null when nothing listens there.
    static std::unique_ptr<SocketDeviceFile> connect(const std::filesystem::path& path);
    ~SocketDeviceFile() override;

    SocketDeviceFile(const SocketDeviceFile&) = delete;
    SocketDeviceFile& operator=(const SocketDeviceFile&) = delete;

    DeviceReply control(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out) override;
    std::vector<DeviceReply> controlMany(std::span<const DeviceRequest> requests) override;
    void* mapAdapterMemory(uint32_t adapter) override;
    bool unmapAdapterMemory(uint32_t adapter) override;

    bool isConnected() const { return fd >= 0; }

private:
    explicit SocketDeviceFile(int socket);

    struct Mapping
    {
        void* address = nullptr;
        size_t length = 0;
    };

    bool sendAll(const uint8_t* data, size_t length);
    // Replies are read in large chunks into the inbox and taken from there, so a window of
    // pipelined replies costs a few reads instead of two per reply. A passed descriptor waits in
    // `passedFds` until the reply it came with (a map reply) asks for it.
    bool fillInbox();
    bool receiveExactly(uint8_t* data, size_t length, int* passedFd);
    bool discard(size_t length);
    void disconnect();
    void releaseMapping(uint32_t adapter);

    int fd = -1;
    std::array<Mapping, 8> mappings{};
    std::vector<uint8_t> inbox;
    size_t inboxStart = 0;
    size_t inboxEnd = 0;
    std::deque<int> passedFds;
};

} // namespace orva::platform
