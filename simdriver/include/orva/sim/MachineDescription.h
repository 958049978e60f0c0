#pragma once

// The simulated machine as a JSON file describes it: the adapters, the unit behind each card, the
// module on its OLink port and what its inputs receive. Every key has a default except the adapter's
// index and device id; unknown keys and wrong types are refused with a message naming the key.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orva::sim
{

enum class SignalKind
{
    Silence,
    Tone,
    Noise,
};

// What one physical input (a record source number) carries.
struct InputSignal
{
    SignalKind kind = SignalKind::Tone;
    int levelTenthsDb = -180;  // peak level below full scale
    int movementTenthsDb = 30; // slow swing around the level, so meters live
};

struct DigitalInput
{
    bool locked = false;
    uint32_t rate = 0; // Hz, 0 when nothing is connected
};

struct UnitDescription
{
    uint16_t deviceId = 0; // LINE_ZEPHRA device id (38 Zephra 16, 39 Zephra 8, 49 Vanta, 96 Zephra(n))
    uint32_t firmwareRevision = 18;
    uint32_t statusWord = 0xC0; // bits 6 and 7 set: neither hardware variant
    uint32_t serialNumber = 0;
    int temperature = 41; // degrees Celsius
    uint16_t oslotModule = 0;
};

struct StreamFormat
{
    int pair = 0;
    uint32_t format = 0; // the CONTROL_SAMPLE_FORMAT word
};

struct AdapterDescription
{
    int index = 0;
    uint16_t deviceId = 0;
    uint32_t firmwareRevision = 0;
    uint16_t boardRevision = 1;
    uint32_t firmwareDate = 0;
    uint32_t serialNumber = 0;
    uint32_t manufacturingDate = 0;
    uint16_t pciBus = 0;
    uint32_t slot = 0;
    int channelMode = 16;
    std::optional<bool> storesConfiguration; // unset: decided from device id and firmware
    std::optional<UnitDescription> unit;
    uint16_t olinkModule = 0;
    uint32_t externalClock = 0; // Hz at the External, Header, OLink and AES50 clock inputs
    uint32_t headerClock = 0;
    uint32_t olinkClock = 0;
    uint32_t aes50Clock = 0;
    std::vector<std::pair<int, InputSignal>> inputs;         // by source number; the rest carry the default
    std::vector<std::pair<int, DigitalInput>> digitalInputs; // by input number 1 to 8
    std::vector<StreamFormat> recordFormats;
    std::vector<StreamFormat> playFormats;
};

struct MachineDescription
{
    std::vector<AdapterDescription> adapters;
};

struct MachineLoadResult
{
    std::optional<MachineDescription> machine;
    std::string error; // names the file, the key and what is wrong
};

MachineLoadResult parseMachine(const std::string& json);
// Only a regular file of at most maxMachineFileBytes is read.
inline constexpr size_t maxMachineFileBytes = 1024 * 1024;
MachineLoadResult loadMachine(const std::filesystem::path& file);

// Whether a card stores a configuration word when the description does not say.
bool storesConfigurationByDefault(uint16_t deviceId, uint32_t firmwareRevision);

} // namespace orva::sim
