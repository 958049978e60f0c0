#pragma once

// The 32-bit word a card stores for the adapter settings: bits 0-7 the adapter's position in the
// order, bits 8-15 its channel mode, the rest zero. 0xFFFFFFFF means nothing is stored.

#include <array>
#include <cstdint>

namespace orva::configuration_word
{

inline constexpr uint32_t none = 0xFFFFFFFF;
inline constexpr uint16_t defaultChannelMode = 16;
inline constexpr std::array<uint16_t, 6> channelModes = {2, 4, 8, 16, 24, 32};

constexpr uint32_t compose(uint16_t channelMode, uint16_t position)
{
    return (uint32_t(channelMode & 0xFF) << 8) | (position & 0xFF);
}
constexpr uint16_t positionOf(uint32_t word)
{
    return uint16_t(word & 0xFF);
}
constexpr uint16_t channelModeOf(uint32_t word)
{
    return uint16_t((word >> 8) & 0xFF);
}

// Whether a card keeps a word, from the device id and firmware revision of its register window
// (revision: low byte major, bits 8-13 minor). The Tessel-e family needs firmware 12.11 or later.
bool cardStoresWord(uint16_t windowDeviceId, uint16_t firmwareRevision);

// Whether the dialog offers channel modes for the card at all.
bool offersChannelModes(uint16_t deviceId);

} // namespace orva::configuration_word
