#pragma once

// The device file on Windows when the simulated driver stands in for the card driver: a client of
// its named pipe, speaking the socket's wire format; register windows are named file mappings.

#include "orva/platform/DeviceFile.h"
#include "orva/platform/DeviceWireClient.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace orva::platform
{

class PipeDeviceFile final : public DeviceFile, private wire::ClientStream
{
public:
    // Opens the pipe; null when no driver serves it.
    static std::unique_ptr<PipeDeviceFile> connect(const std::wstring& pipeName);
    ~PipeDeviceFile() override;

    PipeDeviceFile(const PipeDeviceFile&) = delete;
    PipeDeviceFile& operator=(const PipeDeviceFile&) = delete;

    DeviceReply control(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out) override;
    std::vector<DeviceReply> controlMany(std::span<const DeviceRequest> requests) override;
    void* mapAdapterMemory(uint32_t adapter) override;
    bool unmapAdapterMemory(uint32_t adapter) override;
    ChannelFault fault() const override;

private:
    PipeDeviceFile(void* pipe, void* event);

    struct Mapping
    {
        void* mapping = nullptr;
        void* view = nullptr;
    };

    bool sendAll(const uint8_t* data, size_t length) override;
    bool receiveExactly(uint8_t* data, size_t length) override;
    bool refusalWaiting() override;
    uint64_t streamPosition() const override { return taken; }
    bool finishMapReply(std::span<const uint8_t> reply, bool ok, uint64_t replyStart) override;
    // One read or write, given up after the driver's time-out; the bytes moved in `done`.
    bool transfer(bool writing, uint8_t* data, size_t length, unsigned long& done);
    void disconnect();
    void releaseMapping(uint32_t adapter);

    void* pipe;
    void* event; // signals the end of the overlapped read or write under way
    bool refused = false;
    std::array<Mapping, 8> mappings{};
    // Replies are read in large chunks and taken from here, as on the socket.
    std::vector<uint8_t> outbox;
    std::vector<uint8_t> inbox;
    size_t inboxStart = 0;
    size_t inboxEnd = 0;
    uint64_t taken = 0;
};

} // namespace orva::platform
