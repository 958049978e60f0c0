#pragma once

// The multimedia-mixer view on the device channel: request codes of its own beside the driver's and
// the simulation's, spoken between the driver's user-mode library and the driver. Every word is a
// little-endian uint32; records travel in the layouts of orva/platform/MultimediaMixer.h. Each
// answer starts with the MMRESULT of the call (0 = success); the frame's own status fails only for
// a request too short to be read or an answer that does not fit the capacity asked for.

#include <cstdint>

namespace orva::card
{

namespace mixer_requests
{
// device = mixer device index (adapters in index order; absent ones, and those whose driver
// leaves its topology filter out, skipped).
inline constexpr uint32_t getNumDevs = 0x4D580001;      // -> result, count
inline constexpr uint32_t getDevCaps = 0x4D580002;      // device -> result, MIXERCAPSA
inline constexpr uint32_t getLineInfo = 0x4D580003;     // device, query, MIXERLINEA -> result, MIXERLINEA
inline constexpr uint32_t getLineControls = 0x4D580004; // device, query, line id, control id or type,
                                                        // count -> result, line id, count, MIXERCONTROLA...
inline constexpr uint32_t getControlDetails =
    0x4D580005; // device, query, control id, channels, items
                // -> result, values (4 or 72 bytes each, or the block)
inline constexpr uint32_t setControlDetails = 0x4D580006; // device, query, control id, channels, items,
                                                          // values (4 bytes each) -> result
inline constexpr uint32_t watch = 0x4D580007;             // device -> result, sequence now
inline constexpr uint32_t changes = 0x4D580008;           // device, since, at most -> result, next, flags,
                                                          // count, (message, id)...
inline constexpr uint32_t changesOverflowed = 1;          // flags: older changes were dropped

inline constexpr bool isMixerRequest(uint32_t code)
{
    return code >= getNumDevs && code <= changes;
}
} // namespace mixer_requests

// The maker of every card's mixer device (MIXERCAPSA::wMid).
inline constexpr uint16_t mixerManufacturerId = 163;

// The model byte of a card's mixer device (the low byte of MIXERCAPSA::wPid).
namespace mixer_models
{
inline constexpr uint8_t orvaOne = 1;
inline constexpr uint8_t orvaTwoA = 2;
inline constexpr uint8_t orvaTwoB = 3;
inline constexpr uint8_t orvaTwoC = 4;
inline constexpr uint8_t pico = 5;
inline constexpr uint8_t tessel = 6;
inline constexpr uint8_t tesselSrc = 7;
inline constexpr uint8_t tesselE = 8;
inline constexpr uint8_t tesselESrc = 9;
inline constexpr uint8_t tesselE50 = 10;
// The Thunderbolt interface: alone or with a Zephra(n), with a Zephra 16, a Zephra 8, a Vanta.
inline constexpr uint8_t otTB = 11;
inline constexpr uint8_t otTBZephra16 = 12;
inline constexpr uint8_t otTBZephra8 = 13;
inline constexpr uint8_t otTBVanta = 14;
// The cards the current mixer serves and the older one leaves alone.
inline constexpr uint8_t selaA = 15;
inline constexpr uint8_t selaB = 16;
inline constexpr uint8_t unnamed53 = 17;
} // namespace mixer_models

// The control type of the cards' level faders (tenths of a dB, -960..0), a custom type beside the
// standard ones of orva/platform/MultimediaMixer.h.
inline constexpr uint32_t levelFaderControlType = 0x50040000;

} // namespace orva::card
