#pragma once

// The device channel's wire format, spoken between the device file and the simulated driver:
//   request: uint32 code | uint32 inLength | uint32 outCapacity | inLength bytes
//   reply:   uint32 status (0 = success) | uint32 outLength (<= outCapacity) | outLength bytes
// All little-endian on a SOCK_STREAM Unix socket, or on Windows a byte-mode named pipe. A frame larger
// than maxFrameBytes, or a malformed one, closes that connection and nothing else.
//
// A successful map reply (IOCTL_MAP_ADAPTER_MEMORY) carries the register window; the record's word
// at offset 4 holds the window's length in bytes. On the socket the window comes as a file
// descriptor (SCM_RIGHTS) with the reply's first byte; on the pipe, as the name of a file mapping
// after the record (NUL-terminated, when the capacity asked for holds it).

#include <cstddef>
#include <cstdint>

namespace orva::platform::wire
{

inline constexpr size_t requestHeaderBytes = 12;
inline constexpr size_t replyHeaderBytes = 8;
inline constexpr size_t maxFrameBytes = 65536;

inline constexpr uint32_t statusSuccess = 0;
inline constexpr uint32_t statusFailure = 1;
// Sent unasked to a connection the driver will not serve (too many clients), before it closes.
inline constexpr uint32_t statusTooManyClients = 2;

inline constexpr uint32_t mapAdapterMemoryCode = 0x1D8FC0;
inline constexpr uint32_t unmapAdapterMemoryCode = 0x1D8FC4;
// Room a pipe client asks for after a map record, for the window's mapping name.
inline constexpr size_t windowNameBytes = 128;

inline void putU32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline uint32_t getU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

} // namespace orva::platform::wire
