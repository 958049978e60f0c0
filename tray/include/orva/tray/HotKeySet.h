#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace orva::tray
{

// The four functions a set binds to keys, in the order of the record's key and modifier arrays.
enum class HotKeyFunction
{
    VolMax = 0,
    VolUp = 1,
    VolDn = 2,
    Mute = 3
};

inline constexpr int hotKeySetCount = 4;
inline constexpr int hotKeyFunctionCount = 4;
inline constexpr int channelCount = 16;

// Modifier flags as stored (the values of the platform's hot-key modifiers).
inline constexpr uint32_t modifierAlt = 1;
inline constexpr uint32_t modifierCtrl = 2;
inline constexpr uint32_t modifierShift = 4;

// One hot-key set as the program keeps it; its stored form is the 44-byte little-endian record.
struct HotKeySet
{
    uint8_t active = 0;
    std::array<uint8_t, 3> reserved{}; // kept as read
    uint32_t mixer = 0;                // device index, shown 1-based
    uint32_t channels = 0;             // bit n selects output line n
    std::array<uint32_t, hotKeyFunctionCount> key{};
    std::array<uint32_t, hotKeyFunctionCount> modifiers{};

    bool operator==(const HotKeySet&) const = default;
};

inline constexpr size_t hotKeySetRecordSize = 44;
using HotKeySetRecord = std::array<uint8_t, hotKeySetRecordSize>;
using HotKeySets = std::array<HotKeySet, hotKeySetCount>;

HotKeySetRecord encodeHotKeySet(const HotKeySet& set);
// A stored value read into a zeroed record: a shorter one fills the record's first bytes; a longer
// one does not fit and gives nothing.
std::optional<HotKeySet> decodeHotKeySet(std::span<const uint8_t> bytes);

// Hot-key identifiers: function f of set s is 1018 + 100 s + f, also the id of its "Learn" button.
constexpr int hotKeyId(int set, int function)
{
    return 1018 + 100 * set + function;
}
constexpr int setOfHotKeyId(int id)
{
    return (id - 1000) / 100;
}
constexpr int functionOfHotKeyId(int id)
{
    return id - 1018 - 100 * setOfHotKeyId(id);
}
// Whether an identifier is one of the sixteen.
constexpr bool isHotKeyId(int id)
{
    const int set = setOfHotKeyId(id);
    const int function = functionOfHotKeyId(id);
    return id >= 1000 && set < hotKeySetCount && function >= 0 && function < hotKeyFunctionCount;
}

} // namespace orva::tray
