#include "orva/sim/MachineDescription.h"

#include "orva/platform/BoundedFile.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

namespace orva::sim
{
namespace
{

using nlohmann::json;

// Thrown inside the parser only; parseMachine turns it into a message.
struct DescriptionError
{
    std::string message;
};

// Never returns, which lets callers go on as if the checked condition held and lets signalKind end
// without a return value.
[[noreturn]] void fail(const std::string& path, const std::string& what)
{
    throw DescriptionError{"\"" + path + "\": " + what};
}

// Refuses keys outside the list, so a misspelt optional key is reported instead of silently giving
// its default. It also proves that the value is an object, which the readers called afterwards
// rely on.
void allowKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> keys)
{
    if (!object.is_object())
        fail(path, "must be an object");
    for (const auto& [key, value] : object.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            fail(path.empty() ? key : path + "." + key, "unknown key");
}

std::string child(const std::string& path, std::string_view key)
{
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// An absent key gives the fallback without a range check, so a fallback has to be valid by itself.
// A present value must be written as an integer: 5.0 is a float to the JSON library and is
// refused.
int64_t integer(const json& object, const std::string& path, std::string_view key, int64_t low, int64_t high,
                int64_t fallback)
{
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    const std::string at = child(path, key);
    if (!it->is_number_integer())
        fail(at, "must be an integer");
    const int64_t v = it->get<int64_t>();
    if (v < low || v > high)
        fail(at, "must lie between " + std::to_string(low) + " and " + std::to_string(high));
    return v;
}

// Checks presence first, so the fallback of 0 handed on to integer is never the result.
int64_t required(const json& object, const std::string& path, std::string_view key, int64_t low, int64_t high)
{
    if (!object.contains(key))
        fail(child(path, key), "is required");
    return integer(object, path, key, low, high, 0);
}

bool boolean(const json& object, const std::string& path, std::string_view key, bool fallback)
{
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    if (!it->is_boolean())
        fail(child(path, key), "must be true or false");
    return it->get<bool>();
}

// The pointer refers into the parsed document and is valid only as long as that document lives.
// Null means the key is absent; an empty array gives a pointer to an array of size 0.
const json* array(const json& object, const std::string& path, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return nullptr;
    if (!it->is_array())
        fail(child(path, key), "must be an array");
    return &*it;
}

// Both limits are 64-bit, so a value such as 4294967296 is seen as too large before any cast could
// cut it down to 0.
constexpr int64_t u16 = 0xFFFF;
constexpr int64_t u32 = 0xFFFFFFFF;

SignalKind signalKind(const json& object, const std::string& path)
{
    const auto it = object.find("kind");
    if (it == object.end())
        return SignalKind::Tone;
    if (!it->is_string())
        fail(child(path, "kind"), "must be a string");
    const std::string kind = it->get<std::string>();
    if (kind == "tone")
        return SignalKind::Tone;
    if (kind == "noise")
        return SignalKind::Noise;
    if (kind == "silence")
        return SignalKind::Silence;
    fail(child(path, "kind"), "must be \"tone\", \"noise\" or \"silence\"");
}

// Only deviceId has to be given, and unlike an adapter's it may be 0. The narrowing casts lose
// nothing because each range was checked before.
UnitDescription parseUnit(const json& u, const std::string& path)
{
    allowKeys(u, path,
              {"deviceId", "firmwareRevision", "statusWord", "serialNumber", "temperature", "oslotModule"});
    UnitDescription unit;
    unit.deviceId = static_cast<uint16_t>(required(u, path, "deviceId", 0, u16));
    unit.firmwareRevision = static_cast<uint32_t>(integer(u, path, "firmwareRevision", 0, u32, 18));
    unit.statusWord = static_cast<uint32_t>(integer(u, path, "statusWord", 0, u32, 0xC0));
    unit.serialNumber = static_cast<uint32_t>(integer(u, path, "serialNumber", 0, u32, 0));
    unit.temperature = static_cast<int>(integer(u, path, "temperature", -40, 125, 41));
    unit.oslotModule = static_cast<uint16_t>(integer(u, path, "oslotModule", 0, u16, 0));
    return unit;
}

std::vector<StreamFormat> parseFormats(const json& a, const std::string& path, std::string_view key)
{
    std::vector<StreamFormat> formats;
    const json* list = array(a, path, key);
    if (list == nullptr)
        return formats;
    for (size_t i = 0; i < list->size(); ++i)
    {
        // The position becomes part of the path, so the third record format of the first adapter
        // is reported as adapters[0].recordFormats[2].
        const std::string at = child(path, key) + "[" + std::to_string(i) + "]";
        const json& f = (*list)[i];
        allowKeys(f, at, {"pair", "format"});
        formats.push_back({static_cast<int>(required(f, at, "pair", 0, 15)),
                           static_cast<uint32_t>(required(f, at, "format", 0, u32))});
    }
    return formats;
}

AdapterDescription parseAdapter(const json& a, const std::string& path)
{
    allowKeys(a, path, {"index",        "deviceId",      "firmwareRevision",    "boardRevision",
                        "firmwareDate", "serialNumber",  "manufacturingDate",   "pciBus",
                        "slot",         "channelMode",   "storesConfiguration", "unit",
                        "olinkModule",  "externalClock", "headerClock",         "olinkClock",
                        "aes50Clock",   "inputs",        "digitalInputs",       "recordFormats",
                        "playFormats"});
    AdapterDescription d;
    // Has to be read before the serial number and the bus, whose defaults are built from it.
    d.index = static_cast<int>(required(a, path, "index", 0, 7));
    d.deviceId = static_cast<uint16_t>(required(a, path, "deviceId", 1, u16));
    d.firmwareRevision = static_cast<uint32_t>(integer(a, path, "firmwareRevision", 0, u32, 16));
    d.boardRevision = static_cast<uint16_t>(integer(a, path, "boardRevision", 0, u16, 1));
    d.firmwareDate = static_cast<uint32_t>(integer(a, path, "firmwareDate", 0, u32, 0x20240611));
    // The index makes default serial numbers differ between cards: index 2 gives 0x0B0C1002.
    d.serialNumber = static_cast<uint32_t>(integer(a, path, "serialNumber", 0, u32, 0x0B0C1000u + d.index));
    d.manufacturingDate = static_cast<uint32_t>(integer(a, path, "manufacturingDate", 0, u32, 0x20231020));
    // Default buses run from 3 for index 0 to 10 for index 7, so cards without an explicit bus get
    // different PCI addresses.
    d.pciBus = static_cast<uint16_t>(integer(a, path, "pciBus", 0, 255, 3 + d.index));
    d.slot = static_cast<uint32_t>(integer(a, path, "slot", 0, u32, 0));
    d.channelMode = static_cast<int>(integer(a, path, "channelMode", 2, 32, 16));
    // The range check above still lets through values such as 12, which this list refuses.
    static constexpr int modes[] = {2, 4, 8, 16, 24, 32};
    if (std::find(std::begin(modes), std::end(modes), d.channelMode) == std::end(modes))
        fail(child(path, "channelMode"), "must be 2, 4, 8, 16, 24 or 32");
    // Assigned only when the key is present; otherwise the member keeps the initial value its type
    // gives it. The fallback here is therefore never used.
    if (a.contains("storesConfiguration"))
        d.storesConfiguration = boolean(a, path, "storesConfiguration", false);
    // The presence check is needed: the library does not allow indexing a constant object with a
    // key it lacks.
    if (a.contains("unit"))
        d.unit = parseUnit(a["unit"], child(path, "unit"));
    d.olinkModule = static_cast<uint16_t>(integer(a, path, "olinkModule", 0, 255, 0));
    d.externalClock = static_cast<uint32_t>(integer(a, path, "externalClock", 0, 250000000, 0));
    d.headerClock = static_cast<uint32_t>(integer(a, path, "headerClock", 0, 250000000, 0));
    d.olinkClock = static_cast<uint32_t>(integer(a, path, "olinkClock", 0, 250000000, 0));
    d.aes50Clock = static_cast<uint32_t>(integer(a, path, "aes50Clock", 0, 250000000, 0));

    if (const json* inputs = array(a, path, "inputs"))
    {
        for (size_t i = 0; i < inputs->size(); ++i)
        {
            const std::string at = child(path, "inputs") + "[" + std::to_string(i) + "]";
            const json& in = (*inputs)[i];
            allowKeys(in, at, {"source", "kind", "level", "movement"});
            const int source = static_cast<int>(required(in, at, "source", 0, 79));
            InputSignal s;
            s.kind = signalKind(in, at);
            // The fallback is the value the new signal already holds, so the default is kept in
            // the type alone. Levels are tenths of a dB, so -960 is -96 dB.
            s.levelTenthsDb = static_cast<int>(integer(in, at, "level", -960, 0, s.levelTenthsDb));
            s.movementTenthsDb = static_cast<int>(integer(in, at, "movement", 0, 200, s.movementTenthsDb));
            d.inputs.emplace_back(source, s);
        }
    }
    if (const json* inputs = array(a, path, "digitalInputs"))
    {
        for (size_t i = 0; i < inputs->size(); ++i)
        {
            const std::string at = child(path, "digitalInputs") + "[" + std::to_string(i) + "]";
            const json& in = (*inputs)[i];
            allowKeys(in, at, {"input", "locked", "rate"});
            const int number = static_cast<int>(required(in, at, "input", 1, 8));
            DigitalInput di;
            // The rate comes first because the default of locked depends on it: rate 0 means
            // unlocked, while the default 48000 means locked. An explicit locked value wins in
            // either case.
            di.rate = static_cast<uint32_t>(integer(in, at, "rate", 0, 768000, 48000));
            di.locked = boolean(in, at, "locked", di.rate != 0);
            d.digitalInputs.emplace_back(number, di);
        }
    }
    d.recordFormats = parseFormats(a, path, "recordFormats");
    d.playFormats = parseFormats(a, path, "playFormats");
    return d;
}

} // namespace

bool storesConfigurationByDefault(uint16_t deviceId, uint32_t firmwareRevision)
{
    // The low byte holds the major number and the six bits above it the minor one. For the three
    // ids tested first, 0x0B0C is 12.11 and gives true, while 0x0A0C is 12.10 and gives false.
    const uint32_t major = firmwareRevision & 0xFF;
    const uint32_t minor = (firmwareRevision >> 8) & 0x3F;
    if (deviceId == 0x28 || deviceId == 0x29 || deviceId == 0x30)
        return (major == 12 && minor >= 11) || major >= 13;
    return deviceId == 0x14 || deviceId == 0x33 || deviceId == 0x34 || deviceId == 0x35 ||
           (deviceId & 0xFF) == 0x14;
}

MachineLoadResult parseMachine(const std::string& text)
{
    MachineLoadResult result;
    // With exceptions switched off, malformed text gives a discarded value, which must be tested
    // before root is used.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded())
    {
        result.error = "not valid JSON";
        return result;
    }
    try
    {
        allowKeys(root, "", {"adapters"});
        MachineDescription machine;
        // A root object without adapters is valid and describes a machine with no cards.
        if (const json* adapters = array(root, "", "adapters"))
        {
            if (adapters->size() > 8)
                fail("adapters", "holds at most eight adapters");
            // Two entries may not share an index, whatever their position in the array.
            std::set<int> seen;
            for (size_t i = 0; i < adapters->size(); ++i)
            {
                const std::string at = "adapters[" + std::to_string(i) + "]";
                AdapterDescription d = parseAdapter((*adapters)[i], at);
                if (!seen.insert(d.index).second)
                    fail(at + ".index", "is used twice");
                machine.adapters.push_back(std::move(d));
            }
        }
        // Orders the cards by index, so the order in the file has no effect on the result.
        std::sort(machine.adapters.begin(), machine.adapters.end(),
                  [](const AdapterDescription& a, const AdapterDescription& b) { return a.index < b.index; });
        // Handed over only after every check has passed, so a failing description never leaves
        // half a machine in the result.
        result.machine = std::move(machine);
    }
    catch (const DescriptionError& e)
    {
        result.error = e.message;
    }
    return result;
}

MachineLoadResult loadMachine(const std::filesystem::path& file)
{
    std::string text;
    if (const platform::FileRead outcome = platform::readRegularFile(file, maxMachineFileBytes, text);
        outcome != platform::FileRead::read)
        return {std::nullopt, platform::fileReadError(file, outcome, maxMachineFileBytes)};
    MachineLoadResult result = parseMachine(text);
    if (!result.machine)
        result.error = file.string() + ": " + result.error;
    return result;
}

} // namespace orva::sim
