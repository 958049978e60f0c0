#pragma once

// The driver's request codes and the byte records they carry. The layouts are fixed by the driver:
// packed and little-endian.

#include <bit>
#include <cstdint>

namespace orva::card
{

static_assert(std::endian::native == std::endian::little, "the driver's records are little-endian");

inline constexpr uint32_t IOCTL_MIXER_GET_CONTROL = 0x1D4C40;
inline constexpr uint32_t IOCTL_MIXER_SET_CONTROL = 0x1D8C44;
inline constexpr uint32_t IOCTL_ADAPTER_INFO = 0x1D8FCC;
inline constexpr uint32_t IOCTL_MAP_ADAPTER_MEMORY = 0x1D8FC0;
inline constexpr uint32_t IOCTL_UNMAP_ADAPTER_MEMORY = 0x1D8FC4;

inline constexpr int maxAdapters = 8;

#pragma pack(push, 1)

// Header of a get or set; a get is followed by `size` value bytes, a set by one uint32.
struct ControlRequest
{
    uint16_t adapter = 0;
    uint16_t destination = 0;
    uint16_t source = 0;
    uint16_t control = 0;
    uint16_t channel = 0;
    uint16_t pad = 0;
    uint32_t size = 0;
};

// A set request as it travels: always 20 bytes.
struct SetControlRequest
{
    ControlRequest header;
    uint32_t value = 0;
};

struct AdapterInfo
{
    uint32_t adapter = 0; // in
    uint16_t deviceId = 0;
    uint16_t pciBus = 0;
    uint8_t reserved[4] = {};
    uint32_t slot = 0; // 0 when the driver does not know the slot
};

struct AdapterMemoryRequest
{
    uint32_t adapter = 0;
    uint32_t address = 0; // out: non-zero when the register window is mapped
};

#pragma pack(pop)

static_assert(sizeof(ControlRequest) == 16);
static_assert(sizeof(SetControlRequest) == 20);
static_assert(sizeof(AdapterInfo) == 16);
static_assert(sizeof(AdapterMemoryRequest) == 8);

inline constexpr uint32_t maxControlValueBytes = 4800;

// Register window of an adapter: the words the suite touches.
namespace registers
{
inline constexpr uint32_t deviceId = 8;           // uint16, low byte: device id
inline constexpr uint32_t firmwareRevision = 16;  // uint16
inline constexpr uint32_t configurationWord = 36; // uint32, card-stored settings
inline constexpr uint32_t storePrepare = 256;     // written 0xA0 before a store
inline constexpr uint32_t storeStatus = 264;      // bit 14 start value, bit 13 error, bits 8-9 busy
inline constexpr uint32_t storeCommand = 284;     // 0x60 / 0x40 start, 0x10 after error or time-out
inline constexpr uint32_t windowBytes = 4096;     // size of the simulated window

inline constexpr uint32_t storePrepareValue = 0xA0;
inline constexpr uint32_t storeStartWithBit14 = 0x60;
inline constexpr uint32_t storeStartWithoutBit14 = 0x40;
inline constexpr uint32_t storeAbort = 0x10;
inline constexpr uint32_t statusStartSelect = 1u << 14;
inline constexpr uint32_t statusError = 1u << 13;
inline constexpr uint32_t statusBusyMask = (1u << 8) | (1u << 9);
} // namespace registers

} // namespace orva::card
