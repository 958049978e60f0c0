#pragma once

// Colour ids of our buttons and fader beyond JUCE's TextButton ids (0x1000100 to 0x1000103).

namespace orva::colour_ids
{

inline constexpr int buttonDarkColourId = 0x1000104;
inline constexpr int buttonOnDarkColourId = 0x1000105;
inline constexpr int bevelLightColourId = 0x1000106;
inline constexpr int bevelDarkColourId = 0x1000107;
inline constexpr int bevelLightOnColourId = 0x1000108;
inline constexpr int bevelDarkOnColourId = 0x1000109;
inline constexpr int tickColourId = 0x1001800;
inline constexpr int tickHighlightColourId = 0x1001801;

} // namespace orva::colour_ids
