#pragma once

#include <array>
#include <cstdint>

namespace orva::mixerapi
{

// The 140-step volume taper of volume controls (0..65535): 4/15 dB steps near the top, widening
// towards silence at step 0. The legacy mixer's faders and the tray's volume keys both step on it.
inline constexpr int volumeTaperSteps = 140;
inline constexpr int volumeTaperTopStep = volumeTaperSteps - 1;
inline constexpr uint32_t volumeTaperMaximum = 65535;

extern const std::array<uint16_t, volumeTaperSteps> gusLinearValues;

// The value of a step; a step outside 0..139 is read as the nearest end.
uint32_t ConvertStepToLinear(int step);

// The largest step whose value does not exceed the given one (0 for 0 and 1, 139 from 65535 up).
int ConvertLinearToStep(uint32_t linear);

// The first step whose value reaches the given one (0 for 0, 139 from 65535 up).
int taperStepAtOrAbove(uint32_t linear);

} // namespace orva::mixerapi
