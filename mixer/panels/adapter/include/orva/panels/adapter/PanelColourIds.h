#pragma once

// Colour ids of the panel's buttons and displays beyond JUCE's TextButton ids; the mixer's widgets
// share the same numbers.

namespace orva::panel_colour_ids
{
inline constexpr int buttonDark = 0x1000104;
inline constexpr int buttonOnDark = 0x1000105;
inline constexpr int bevelLight = 0x1000106;
inline constexpr int bevelDark = 0x1000107;
inline constexpr int bevelLightOn = 0x1000108;
inline constexpr int bevelDarkOn = 0x1000109;
} // namespace orva::panel_colour_ids
