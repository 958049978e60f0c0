#pragma once

// What a fader move writes: the new driver value of a volume or level control for a scroll code
// (orva/legacy/controls/ScrollCodes.h) and position, from the control's current value.

#include "orva/legacy/values/LevelTexts.h"

#include <cstdint>

namespace orva::legacy::values
{

// Vertical faders. A volume moves on the taper (0..139) and writes its linear value; a level
// fader writes tenths of a dB (0 at most, -960 from -50 dB down) or half-dB attenuation (254 from
// 100 up). End-scroll (and any unknown code) writes nothing: the answer is false.
bool volumeAfterScroll(uint32_t current, int code, int position, uint32_t& next);
bool levelAfterScroll(LevelScale scale, int32_t current, int code, int position, int32_t& next);

// Horizontal play-mix track bars. Tenths are kept within the control's bounds.
bool playMixVolumeAfterScroll(uint32_t current, int code, int position, uint32_t& next);
bool playMixLevelAfterScroll(LevelScale scale, int32_t current, int code, int position, int32_t minimum,
                             int32_t maximum, int32_t& next);

// The partner of a play-mix source line: f is the id of the view's first such line, g the stride
// (4 when its destination has fewer than 13 sources, else 22).
uint32_t partnerSourceLine(uint32_t lineId, uint32_t firstLineId, uint32_t stride);

} // namespace orva::legacy::values
