#pragma once

// Every colour of the legacy mixer's controls in one place. The program's own colours are given in
// the original platform's blue-green-red order (COLORREF 0x00BBGGRR); colorRef() turns them into
// the 0xAARRGGBB the toolkit draws with, so each literal stays as the program states it.

#include <cstdint>

namespace orva::legacy::palette
{

constexpr uint32_t colorRef(uint32_t bgr)
{
    return 0xff000000u | ((bgr & 0xffu) << 16) | (bgr & 0xff00u) | ((bgr >> 16) & 0xffu);
}

// The classic desktop greys.
inline constexpr uint32_t buttonFace = colorRef(0xC0C0C0);
inline constexpr uint32_t buttonShadow = colorRef(0x808080);
inline constexpr uint32_t buttonHighlight = colorRef(0xFFFFFF);
inline constexpr uint32_t darkGrey = colorRef(0x404040);
inline constexpr uint32_t black = colorRef(0x000000);
inline constexpr uint32_t white = colorRef(0xFFFFFF);

// Fader family.
inline constexpr uint32_t faderBackground = colorRef(0xC0C0C0);
inline constexpr uint32_t faderRed = colorRef(0x0000FF);
inline constexpr uint32_t faderCentre = colorRef(0x505050);
inline constexpr uint32_t faderLine = colorRef(0xFFFF00);
inline constexpr uint32_t faderTicks = colorRef(0xA0A0A0);

// Meter family.
inline constexpr uint32_t segmentGreenOn = colorRef(0x00FF00);
inline constexpr uint32_t segmentGreenOff = colorRef(0x008000);
inline constexpr uint32_t segmentYellowOn = colorRef(0x00FFFF);
inline constexpr uint32_t segmentYellowOff = colorRef(0x005070);
inline constexpr uint32_t segmentRedOn = colorRef(0x0000FF);
inline constexpr uint32_t segmentRedOff = colorRef(0x000060);
inline constexpr uint32_t overloadOn = colorRef(0x0000FF);
inline constexpr uint32_t overloadOff = colorRef(0x000060);
inline constexpr uint32_t scaleLabel = colorRef(0xFF0000);

} // namespace orva::legacy::palette
