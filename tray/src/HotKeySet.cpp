/*
 * Converts a hot key set to and from a fixed byte record: the active byte, three reserved bytes,
 * then 32-bit words for mixer, channels, keys and modifiers. The reserved bytes pass through
 * unchanged, so decoding and encoding again preserves them.
 */
#include "orva/tray/HotKeySet.h"

#include <algorithm>

namespace orva::tray
{
namespace
{

// Lowest byte first on any machine: 0x1234 is stored as 34 12 00 00.
void putWord(HotKeySetRecord& record, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        record[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t word(const HotKeySetRecord& bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

// The keys fill bytes 12 to 27, four words, and the modifiers follow at 28. A fifth function would
// make the two overlap unless these offsets change.
constexpr size_t mixerOffset = 4;
constexpr size_t channelsOffset = 8;
constexpr size_t keyOffset = 12;
constexpr size_t modifiersOffset = 28;

} // namespace

HotKeySetRecord encodeHotKeySet(const HotKeySet& set)
{
    HotKeySetRecord record{};
    record[0] = set.active;
    std::copy(set.reserved.begin(), set.reserved.end(), record.begin() + 1);
    putWord(record, mixerOffset, set.mixer);
    putWord(record, channelsOffset, set.channels);
    for (size_t f = 0; f < hotKeyFunctionCount; ++f)
    {
        putWord(record, keyOffset + 4 * f, set.key[f]);
        putWord(record, modifiersOffset + 4 * f, set.modifiers[f]);
    }
    return record;
}

std::optional<HotKeySet> decodeHotKeySet(std::span<const uint8_t> value)
{
    // A longer value is refused, since it wouldn't fit the buffer. A shorter one is filled up with
    // zeros: eight bytes give active and mixer, with channels and keys 0.
    if (value.size() > hotKeySetRecordSize)
        return std::nullopt;
    HotKeySetRecord bytes{};
    std::copy(value.begin(), value.end(), bytes.begin());
    HotKeySet set;
    set.active = bytes[0];
    std::copy(bytes.begin() + 1, bytes.begin() + 4, set.reserved.begin());
    set.mixer = word(bytes, mixerOffset);
    set.channels = word(bytes, channelsOffset);
    for (size_t f = 0; f < hotKeyFunctionCount; ++f)
    {
        set.key[f] = word(bytes, keyOffset + 4 * f);
        set.modifiers[f] = word(bytes, modifiersOffset + 4 * f);
    }
    return set;
}

} // namespace orva::tray
