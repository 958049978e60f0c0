#pragma once

// The hardware a card's device id names: model ids and names, the units behind a card and the
// modules on its OLink port, and what a model alone decides (its mixer, its largest channel mode).

#include <cstdint>

namespace orva::card
{

namespace device_ids
{
inline constexpr uint16_t otTB = 0x14;
inline constexpr uint16_t orvaTwoA = 0x20;
inline constexpr uint16_t orvaTwoB = 0x21;
inline constexpr uint16_t orvaTwoC = 0x22;
inline constexpr uint16_t pico = 0x23;
inline constexpr uint16_t tessel = 0x24;
inline constexpr uint16_t tesselSrc = 0x25;
inline constexpr uint16_t tesselE = 0x28;
inline constexpr uint16_t tesselESrc = 0x29;
inline constexpr uint16_t tesselE50 = 0x30;
inline constexpr uint16_t selaA = 0x33;
inline constexpr uint16_t selaB = 0x34;
inline constexpr uint16_t unnamed53 = 0x35;
inline constexpr uint16_t zephra16 = 0x2614;
inline constexpr uint16_t zephra8 = 0x2714;
inline constexpr uint16_t vanta = 0x3114;
inline constexpr uint16_t zephraN = 0x6014;
} // namespace device_ids

// Ids of the unit behind a card (CONTROL_DEVICEID on LINE_ZEPHRA); 0 means none.
namespace unit_ids
{
inline constexpr uint16_t zephra16 = 38;
inline constexpr uint16_t zephra8 = 39;
inline constexpr uint16_t vanta = 49;
inline constexpr uint16_t zephraN = 96;
inline constexpr uint16_t brio = 128;
} // namespace unit_ids

// Ids of the module on the OLink port; 0 and 255 mean no module.
namespace olink_ids
{
inline constexpr uint16_t olAdat = 1;
inline constexpr uint16_t olAes = 2;
} // namespace olink_ids

enum class AdapterClass
{
    Supported, // gets a tab in this mixer
    Legacy,    // needs OMixer
    Vanta,     // a Vanta unit for VantaRemote
    Ignored,
};

const char* GetModelName(uint16_t deviceId);
bool IsTesselEFamily(uint16_t deviceId);

// `firmwareRevision` matters for the Tessel-e family (a failed read counts as 0); `vantaSwitch` is
// the start-up switch ("VANTA" on the command line or a held modifier key).
AdapterClass ClassifyAdapter(uint16_t deviceId, uint32_t firmwareRevision, bool vantaSwitch);

// The largest channel mode a model can run.
int GetMaxChannelMode(uint16_t deviceId);

} // namespace orva::card
